#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace db {

// The key of a prefix search on a column, as an SQL expression of SQLite's own functions: the column's text
// with the characters of `ignored` taken out and the two letters that fold to an ASCII letter (the long s, the
// Kelvin sign) written as that letter. An index on it in case-insensitive order (IndexDef::expression with
// caseInsensitive, which folds ASCII letters) keeps every spelling of an ASCII letter in one place and serves
// prefixCondition.
QString prefixKey(const QString& column, const QString& ignored);

struct PrefixCondition
{
    QString sql;                                     // with named parameters
    QList<std::pair<QString, QVariant>> parameters; // their names without ':' and values
};

// The condition that the column's text begins with `prefix`, the characters of `ignored` counting on neither
// side and case not at all (starts_with_ignoring), its values bound under names that begin with `name`. The
// rows are first narrowed to ranges of the index on prefixKey(column, ignored): one range for each spelling of
// the prefix that the key's order tells apart ("ü" and "Ü" are two spellings, "s" and "S" one), so that only the
// rows of those ranges are read and tested.
PrefixCondition prefixCondition(const QString& column, const QString& prefix, const QString& ignored, const QString& name);

} // namespace db
