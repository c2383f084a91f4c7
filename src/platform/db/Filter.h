#pragma once

#include "platform/db/Schema.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace db {

// A filter expression of the programs ("(Art <> 'AU') and (Art <> 'FS')", "Typ = :typ",
// "EXTRACT(YEAR FROM Datum) = :jahr", "REPLACE(UPPER(FahrzeugKennzeichen), '-', '') LIKE :kz")
// translated into an SQL condition. Field names must be columns of the table; every literal and every
// :parameter becomes a bound value, so text from outside can never change the condition.
// "=" and "<>" treat an empty (NULL) field as a value of its own: "Geloescht <> TRUE" keeps the rows
// whose flag is empty. Ordering comparisons, LIKE, IN and BETWEEN never match an empty field. A Boolean
// field compares by its truth as the field layer reads it (SQL function wahr()).
// LIKE uses "\" as escape character (see escapeLike).
struct TranslatedFilter
{
    QString sql;
    QVariantList values;
    // The conditions STARTS_WITH_IGNORING(field, :parameter, 'characters') joined to the rest with "and" (not
    // under "or" or "not"): for a longer value of the parameter, a table can test them again on the field's
    // texts it kept, without reading its rows.
    struct PrefixTest
    {
        int column;          // of the columns given
        QString parameter;   // its name in lower case
        QString ignored;
    };
    QList<PrefixTest> prefixTests;
    // The parameters (lower case) the filter uses elsewhere than as the start of such a test.
    QStringList otherParameters;
};

TranslatedFilter translateFilter(const QString& expression, const QVariantMap& parameters,
                                 const QList<ColumnDef>& columns, bool caseInsensitive);

// The text with LIKE's wildcards and the escape character escaped, to match it literally.
QString escapeLike(const QString& text);

} // namespace db
