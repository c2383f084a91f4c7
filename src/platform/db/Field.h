#pragma once

#include "platform/db/Schema.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <functional>
#include <optional>

namespace db {

class DataSet;

// One column of a data set's current record (or a calculated field). NULL reads as "", 0, false or an
// invalid date; an empty text written is stored as NULL. Writing needs edit or insert state (calculated
// fields excepted) and converts to the column's type: strings are cut to their width, numbers outside
// the column's range and unreadable texts are refused with db::Error.
class Field
{
public:
    Field(DataSet& owner, const ColumnDef& def, int slot, bool calculated);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    const QString& FieldName() const { return m_def.name; }
    FieldType DataType() const { return m_def.type; }
    int Size() const { return m_def.size; }
    bool Calculated() const { return m_calculated; }
    DataSet& dataSet() const { return m_owner; }

    bool IsNull() const;
    QVariant Value() const;
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    bool AsBoolean() const;
    QDate AsDate() const;
    QTime AsTime() const;
    QDateTime AsDateTime() const;
    QByteArray AsBytes() const;

    void SetValue(const QVariant& value);
    void SetAsString(const QString& value) { SetValue(value); }
    void SetAsInteger(qint64 value) { SetValue(value); }
    void SetAsFloat(double value) { SetValue(value); }
    void SetAsBoolean(bool value) { SetValue(value); }
    void SetAsDate(const QDate& value) { SetValue(value); }
    void SetAsDateTime(const QDateTime& value) { SetValue(value); }
    void Clear() { SetValue(QVariant()); }
    Field& operator=(const QVariant& value)
    {
        SetValue(value);
        return *this;
    }

    // The text shown and typed in editors: OnGetText / OnSetText when given, AsString otherwise.
    QString Text() const;
    void SetText(const QString& text);

    // Converts a value to this field's type (the rules of SetValue), without storing it.
    QVariant convert(const QVariant& value) const;

    std::function<void(Field&)> OnChange;
    // Runs with the new value in place; throwing refuses it and restores the old value.
    std::function<void(Field&)> OnValidate;
    std::function<QString(const Field&)> OnGetText;
    std::function<void(Field&, const QString&)> OnSetText;

private:
    friend class DataSet;

    DataSet& m_owner;
    ColumnDef m_def;
    int m_slot; // index among the data columns or among the calculated fields
    bool m_calculated;
};

// Converts a value to a column's type by the rules of Field::SetValue (throws db::Error when it cannot).
QVariant convertValue(const ColumnDef& column, const QVariant& value);

// How a text stored in a Boolean column reads: "true" and "1" are true, "false" and "0" false, letter case
// and surrounding blanks ignored; any other text has no truth value. Numbers read as true when not 0. The
// SQL function wahr() (SqlFunctions.h) reads stored values by the same rules.
std::optional<bool> booleanFromText(const QString& text);

} // namespace db
