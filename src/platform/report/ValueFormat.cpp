/*
 * Turns a pipeline value into the text that is printed. formatValue chooses by the type stored in
 * the variant and passes numbers, date-times and strings to a helper each. Strings get the most
 * care, since they may hold a date or a number in text form.
 */
#include "platform/report/ValueFormat.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

namespace report {

namespace {

QString formatNumber(double number, int decimals)
{
    // A default-constructed QLocale is the application's default locale, which decides the decimal
    // separator. Under a German one, 1234.5 with two decimals gives 1234,50, without a group
    // separator.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    if (decimals >= 0)
        return locale.toString(number, 'f', decimals);
    return locale.toString(number, 'f', QLocale::FloatingPointShortest);
}

QString formatDateTime(const QDateTime& dateTime, const QString& format)
{
    if (!format.isEmpty())
        return dateTime.toString(format);
    // Midnight is taken to mean a date without a time, so a value of exactly 00:00 prints the date
    // alone unless a format is given.
    if (dateTime.time() == QTime(0, 0))
        return dateTime.toString(QStringLiteral("dd.MM.yyyy"));
    return dateTime.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

// Tries a date first, but only with a format, then a number, but only with fixed decimals. Text
// that fits neither comes back unchanged.
QString formatText(const QString& text, const QString& format, int decimals)
{
    if (!format.isEmpty()) {
        const QDateTime dateTime = QDateTime::fromString(text, Qt::ISODate);
        if (dateTime.isValid())
            return dateTime.toString(format);
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (date.isValid())
            return date.toString(format);
    }
    if (decimals >= 0) {
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (ok)
            return formatNumber(number, decimals);
    }
    return text;
}

} // namespace

QString formatValue(const QVariant& value, const QString& format, int decimals)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(format.isEmpty() ? QStringLiteral("dd.MM.yyyy") : format);
    case QMetaType::QDateTime:
        return formatDateTime(value.toDateTime(), format);
    case QMetaType::QTime:
        return value.toTime().toString(format.isEmpty() ? QStringLiteral("hh:mm") : format);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Ja") : QStringLiteral("Nein");
    case QMetaType::Double:
    case QMetaType::Float:
        return formatNumber(value.toDouble(), decimals);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Without fixed decimals an integer keeps all its digits. With them it passes through a
        // double, which is exact only up to 2 to the power of 53.
        return decimals >= 0 ? formatNumber(value.toDouble(), decimals) : value.toString();
    case QMetaType::QString:
        return formatText(value.toString(), format, decimals);
    default:
        return value.toString();
    }
}

} // namespace report
