#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace db {

// The SQL expression of a column's text with the characters of `removed` taken out. An index on it in
// case-insensitive order (IndexDef::expression with caseInsensitive) serves prefixCondition.
QString withoutCharacters(const QString& column, const QString& removed);

struct PrefixCondition
{
    QString sql;                                     // with named parameters
    QList<std::pair<QString, QVariant>> parameters; // their names without ':' and values
};

// The condition that the column's text begins with `prefix`, the characters of `ignored` counting on neither
// side and case not at all (starts_with_ignoring), its values bound under names that begin with `name`. The
// rows are first narrowed to ranges of the index on withoutCharacters(column, ignored): one range for each
// spelling of the prefix that the index's order tells apart (it folds the case of ASCII letters only; "ü" and
// "Ü" are two spellings), so that only the rows of those ranges are read and tested.
PrefixCondition prefixCondition(const QString& column, const QString& prefix, const QString& ignored, const QString& name);

} // namespace db
