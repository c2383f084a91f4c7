/*
 * Reads and writes one column through its data set and converts between stored values, the type
 * asked for and display text. A field holds no value of its own: readers fetch a QVariant from the
 * owner, and SetValue hands the new one to it. The conversion rules sit in convertValue, which the
 * number and truth readers also use when the value is text. Those readers therefore throw on
 * unreadable text, whereas the date and time readers call the parsers directly and answer an
 * invalid date or time.
 */
#include "platform/db/Field.h"

#include "platform/db/DataSet.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"

#include <QLocale>

#include <limits>

namespace db {
namespace {

QDate parseDate(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* format : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd"}) {
        // Only the first ten characters count, so a time after a full-length date is ignored:
        // "05.03.2024 10:15" reads as 5 March 2024.
        const QDate d = QDate::fromString(t.left(10), QLatin1String(format));
        if (d.isValid())
            return d;
    }
    return QDate::fromString(t.left(10), Qt::ISODate);
}

QTime parseTime(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* format : {"HH:mm:ss.zzz", "HH:mm:ss", "HH:mm", "H:mm:ss", "H:mm"}) {
        // A format has to match the whole text; "7:05" has a one-digit hour and no seconds, which
        // is what the last format is for.
        const QTime time = QTime::fromString(t, QLatin1String(format));
        if (time.isValid())
            return time;
    }
    return QTime();
}

QDateTime parseDateTime(const QString& text)
{
    QString t = text.trimmed();
    const int blank = t.indexOf(QLatin1Char(' '));
    const int tee = t.indexOf(QLatin1Char('T'));
    // A blank wins over the ISO "T". In "5.3.2024 10:15" the blank is at index 8, which leaves
    // "5.3.2024" for the date and "10:15" for the time.
    const int split = blank > 0 ? blank : tee;
    const QDate d = parseDate(split > 0 ? t.left(split) : t);
    if (!d.isValid())
        return QDateTime();
    if (split <= 0)
        return QDateTime(d, QTime(0, 0));
    // A separator announces a time, so an unreadable one makes the whole value invalid; midnight
    // is used only when there is no separator.
    const QTime time = parseTime(t.mid(split + 1));
    return time.isValid() ? QDateTime(d, time) : QDateTime();
}

[[noreturn]] void invalid(const QString& text, const ColumnDef& column)
{
    throw Error(QStringLiteral("'%1' ist kein gültiger Wert für das Feld '%2'.").arg(text, column.name));
}

// Changes the type but keeps the column's name, so that a failed conversion still names the field
// in its message.
ColumnDef asType(const ColumnDef& column, FieldType type)
{
    ColumnDef c = column;
    c.type = type;
    return c;
}

} // namespace

Field::Field(DataSet& owner, const ColumnDef& def, int slot, bool calculated)
    : m_owner(owner), m_def(def), m_slot(slot), m_calculated(calculated)
{
}

QVariant Field::Value() const
{
    return m_owner.fieldValue(*this);
}

bool Field::IsNull() const
{
    return !Value().isValid();
}

QString Field::AsString() const
{
    const QVariant v = Value();
    if (!v.isValid())
        return QString();
    switch (m_def.type) {
    case FieldType::Date: return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case FieldType::Time: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case FieldType::DateTime: return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // Written in the default locale, which convertValue tries first, so the text can be typed back
    // in. Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as three tenths without
    // a tail of digits.
    case FieldType::Float: return QLocale().toString(v.toDouble(), 'g', 15);
    case FieldType::Blob: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

int Field::AsInteger() const
{
    return int(AsLargeInt());
}

qint64 Field::AsLargeInt() const
{
    const QVariant v = Value();
    if (!v.isValid())
        return 0;
    // Text follows the rules for input: " 42 " gives 42, while "abc" throws db::Error with the
    // field's name.
    if (v.typeId() == QMetaType::QString)
        return convertValue(asType(m_def, FieldType::LargeInt), v).toLongLong();
    return v.toLongLong();
}

double Field::AsFloat() const
{
    const QVariant v = Value();
    if (!v.isValid())
        return 0;
    if (v.typeId() == QMetaType::QString)
        return convertValue(asType(m_def, FieldType::Float), v).toDouble();
    return v.toDouble();
}

bool Field::AsBoolean() const
{
    const QVariant v = Value();
    if (!v.isValid())
        return false;
    if (v.typeId() == QMetaType::QString)
        return convertValue(asType(m_def, FieldType::Boolean), v).toBool();
    return v.toBool();
}

QDate Field::AsDate() const
{
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // Unreadable text gives an invalid date here, not an exception.
    if (v.typeId() == QMetaType::QString)
        return parseDate(v.toString());
    return v.toDate();
}

QTime Field::AsTime() const
{
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().time();
    if (v.typeId() == QMetaType::QString)
        return parseTime(v.toString());
    return v.toTime();
}

QDateTime Field::AsDateTime() const
{
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QString)
        return parseDateTime(v.toString());
    return v.toDateTime();
}

QByteArray Field::AsBytes() const
{
    const QVariant v = Value();
    return v.typeId() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
}

void Field::SetValue(const QVariant& value)
{
    m_owner.setFieldValue(*this, value);
}

QString Field::Text() const
{
    return OnGetText ? OnGetText(*this) : AsString();
}

void Field::SetText(const QString& text)
{
    // A handler replaces the default completely; unless it sets the value itself, nothing is
    // stored.
    if (OnSetText)
        OnSetText(*this, text);
    else
        SetAsString(text);
}

QVariant Field::convert(const QVariant& value) const
{
    return convertValue(m_def, value);
}

std::optional<bool> booleanFromText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == u"1")
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t == u"0")
        return false;
    return std::nullopt;
}

QVariant convertValue(const ColumnDef& column, const QVariant& value)
{
    const FieldType type = column.type;
    const int size = column.size;
    // NULL is accepted for every column type and is settled before any parsing.
    if (!value.isValid() || value.isNull() || value.typeId() == QMetaType::Nullptr)
        return QVariant();
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = isText ? value.toString() : QString();
    // Empty text becomes NULL whatever the type, so an emptied editor clears a number or date.
    // Text of blanks alone gets past this test: a String column keeps it, a number, flag or date
    // column refuses it.
    if (isText && text.isEmpty())
        return QVariant();

    // Converts first and checks the range afterwards on the 64-bit number, so 40000 for a SmallInt
    // is refused (limit 32767) and does not wrap. A double is rounded, 2.5 to 3, but the text
    // "2.5" is refused because it is no whole number.
    auto checkedInteger = [&](qint64 lo, qint64 hi) -> QVariant {
        qint64 n = 0;
        bool ok = true;
        if (isText)
            n = text.trimmed().toLongLong(&ok);
        else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            n = qRound64(value.toDouble());
        else
            n = value.toLongLong(&ok);
        if (!ok)
            invalid(value.toString(), column);
        if (n < lo || n > hi)
            throw Error(QStringLiteral("Der Wert %1 für das Feld '%2' liegt außerhalb des erlaubten Bereichs von %3 bis %4.")
                            .arg(n)
                            .arg(column.name)
                            .arg(lo)
                            .arg(hi));
        // The range check has already confined n to 32 bits or less for the types that are
        // narrowed to int.
        return type == FieldType::LargeInt ? QVariant(n) : QVariant(int(n));
    };

    switch (type) {
    case FieldType::String:
    case FieldType::Memo: {
        QString s;
        switch (value.typeId()) {
        case QMetaType::QDate: s = isoDate(value.toDate()); break;
        case QMetaType::QTime: s = isoTime(value.toTime()); break;
        case QMetaType::QDateTime: s = isoDateTime(value.toDateTime()); break;
        case QMetaType::QByteArray: s = QString::fromUtf8(value.toByteArray()); break;
        default: s = value.toString(); break;
        }
        // The cut is silent and counts UTF-16 units: with size 5, "Hamburg" becomes "Hambu". A
        // size of 0 means no limit, and a Memo is not cut.
        if (type == FieldType::String && size > 0 && s.size() > size)
            s.truncate(size);
        // Tested again because a value that was not text, such as an empty byte array, can turn
        // into an empty string.
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case FieldType::SmallInt:
        return checkedInteger(std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    case FieldType::Integer:
    case FieldType::AutoInc:
        return checkedInteger(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case FieldType::LargeInt:
        return checkedInteger(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    case FieldType::Float: {
        if (!isText)
            return value.toDouble();
        bool ok = false;
        // The order matters where both readings succeed: under a German locale "1.234" is 1234,
        // with the dot as group separator. The plain reading with a decimal point is tried only
        // after the locale has refused the text.
        double d = QLocale().toDouble(text.trimmed(), &ok);
        if (!ok)
            d = text.trimmed().toDouble(&ok);
        if (!ok)
            invalid(text, column);
        return d;
    }
    case FieldType::Boolean: {
        if (!isText)
            return value.toBool();
        if (const std::optional<bool> b = booleanFromText(text))
            return *b;
        // This call does not return, so the case cannot fall through into Date.
        invalid(text, column);
    }
    case FieldType::Date: {
        QDate d;
        if (isText)
            d = parseDate(text);
        else if (value.typeId() == QMetaType::QDateTime)
            d = value.toDateTime().date();
        else
            d = value.toDate();
        if (!d.isValid()) {
            // An invalid QDate is taken as "no date" and stored as NULL; other values that yield
            // no date are refused.
            if (!isText && value.typeId() == QMetaType::QDate)
                return QVariant();
            invalid(value.toString(), column);
        }
        return d;
    }
    case FieldType::Time: {
        const QTime t = isText ? parseTime(text) : (value.typeId() == QMetaType::QDateTime ? value.toDateTime().time() : value.toTime());
        if (!t.isValid()) {
            if (!isText && value.typeId() == QMetaType::QTime)
                return QVariant();
            invalid(value.toString(), column);
        }
        return t;
    }
    case FieldType::DateTime: {
        QDateTime dt;
        if (isText)
            dt = parseDateTime(text);
        else if (value.typeId() == QMetaType::QDate)
            dt = value.toDate().isValid() ? QDateTime(value.toDate(), QTime(0, 0)) : QDateTime();
        else
            dt = value.toDateTime();
        if (!dt.isValid()) {
            // Here only text can be refused; any other value without a valid date and time becomes
            // NULL.
            if (!isText)
                return QVariant();
            invalid(text, column);
        }
        return dt;
    }
    case FieldType::Blob:
        // Text is stored as UTF-8, which is also how AsString decodes a blob.
        return isText ? QVariant(text.toUtf8()) : QVariant(value.toByteArray());
    }
    return value;
}

} // namespace db
