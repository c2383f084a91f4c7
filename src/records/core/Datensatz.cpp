/*
 * Reads a record's fields as typed values, returning nothing for numbers and dates that are null
 * or cannot be converted.
 */
#include "records/core/Datensatz.h"

std::optional<int> Datensatz::zahl(const QString& feld) const
{
    const QVariant v = wert(feld);
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

QString Datensatz::text(const QString& feld) const
{
    return wert(feld).toString();
}

std::optional<QDate> Datensatz::datum(const QString& feld) const
{
    const QVariant v = wert(feld);
    if (v.isNull())
        return std::nullopt;
    // Text is cut to its date part first, so "2011-03-05T10:00:00" is read as 2011-03-05.
    const QDate d = v.typeId() == QMetaType::QDate ? v.toDate()
                                                    : QDate::fromString(v.toString().left(10), Qt::ISODate);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

bool Datensatz::leer(const QString& feld) const
{
    const QVariant v = wert(feld);
    // Only null and empty text count as empty; a stored 0 does not.
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}
