#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <map>
#include <vector>

struct sqlite3;

namespace db {

class DataSource;

// A named parameter (":Name" in the SQL text) of a query. Its value is always bound.
class Param
{
public:
    explicit Param(const QString& name) : m_name(name) {}
    const QString& Name() const { return m_name; }
    QVariant Value() const { return m_value; }
    bool IsBound() const { return m_bound; }
    void SetValue(const QVariant& value)
    {
        m_value = value;
        m_bound = true;
    }
    void SetAsString(const QString& value) { SetValue(value); }
    void SetAsInteger(qint64 value) { SetValue(value); }
    void SetAsFloat(double value) { SetValue(value); }
    void SetAsBoolean(bool value) { SetValue(value); }
    void SetAsDate(const QDate& value) { SetValue(value); }
    void SetAsDateTime(const QDateTime& value) { SetValue(value); }
    // Binds NULL.
    void Clear() { SetValue(QVariant()); }

private:
    QString m_name;
    QVariant m_value;
    bool m_bound = false;
};

// SQL text with named parameters. Open() reads the result (read-only, same cursor and fields as Table);
// ExecSQL() runs a statement and answers the number of rows it changed. One statement per query.
// With a master source, parameters named like the master's fields take the master's values and the
// query runs again whenever the master moves to another record.
class Query : public DataSet
{
public:
    explicit Query(Database& db, const QString& sql = QString());
    ~Query() override;

    QString SQL() const { return m_sql; }
    // Closes the query and keeps the parameter values.
    void SetSQL(const QString& sql);
    // The parameter of that name (case ignored; without the ':').
    Param& ParamByName(const QString& name);
    int ExecSQL();

    void SetMasterSource(DataSource* master);
    bool CanModify() const override { return false; }

protected:
    QList<ColumnDef> openCursor() override;
    void closeCursor() override;
    int rowCount() override { return int(m_rows.size()); }
    void fetchRow(int pos, Record& into) override { into = m_rows[size_t(pos)]; }
    int positionOf(qint64 rowid) override;
    void refreshCursor() override;

private:
    // Parameters are kept by their name in lower case and looked up without a copy of the name.
    struct NameLess
    {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const { return a < b; }
    };
    void prepare();
    void bindParameters();
    void readRows();
    // The columns of the prepared statement when it was opened before with the same columns.
    bool knownColumns();
    void keepColumns();
    void masterChanged();
    bool hasParameter(const QString& name) const;
    QVariantList masterValues() const;

    QString m_sql;
    Statement m_statement; // held only while the query is open or runs, so none outlives the connection
    std::map<QString, Param, NameLess> m_params; // by name in lower case
    std::vector<Record> m_rows;
    QList<ColumnDef> m_columns;
    QPointer<DataSource> m_master;
    QVariantList m_masterValues;
    QList<QMetaObject::Connection> m_masterConnections;
};

} // namespace db
