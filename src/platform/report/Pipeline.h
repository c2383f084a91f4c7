#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace report {

// A named source of records for a report. The names of pipelines and fields are the contract between
// the program and its templates; field names compare ignoring case, as the templates spell them freely.
class Pipeline
{
public:
    explicit Pipeline(QString name);
    virtual ~Pipeline();
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    const QString& name() const { return m_name; }

    virtual QStringList fieldNames() const = 0;
    // Goes to the first record; a detail pipeline is read anew here for its master's current record.
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // The value of a field of the current record; null past the last record.
    virtual QVariant value(const QString& field) const = 0;

    // The field's own spelling, or an empty string when the pipeline has no such field.
    QString fieldName(const QString& field) const;

private:
    QString m_name;
};

// A pipeline whose values the program answers for a given record number (0-based), with a fixed
// record count.
class CallbackPipeline : public Pipeline
{
public:
    using ValueFn = std::function<QVariant(int record, const QString& field)>;

    CallbackPipeline(QString name, QStringList fields, int recordCount, ValueFn value);

    void setRecordCount(int count) { m_count = count; }
    int recordCount() const { return m_count; }
    int recordNo() const { return m_record; }

    QStringList fieldNames() const override { return m_fields; }
    void first() override { m_record = 0; }
    void next() override;
    bool eof() const override { return m_record >= m_count; }
    QVariant value(const QString& field) const override;

private:
    QStringList m_fields;
    int m_count;
    int m_record = 0;
    ValueFn m_value;
};

// One record of named values set by the program ("Variablen" and the like).
class ValuesPipeline : public Pipeline
{
public:
    using Pipeline::Pipeline;

    // Sets a field, adding it when new.
    void setValue(const QString& field, const QVariant& value);

    QStringList fieldNames() const override { return m_fields; }
    void first() override { m_eof = false; }
    void next() override { m_eof = true; }
    bool eof() const override { return m_eof; }
    QVariant value(const QString& field) const override;

private:
    QStringList m_fields;
    QVariantList m_values;
    bool m_eof = false;
};

} // namespace report
