/*
 * Writes table and index definitions as SQLite DDL and reads field types and index expressions
 * back out of declared SQL. createTableSql() and createIndexSql() put their text together from the
 * small helpers, which quote names, spell types and write defaults. The way back starts from what
 * SQLite reports: fieldTypeFromSql() takes a declared column type, indexExpressionOf() a whole
 * CREATE INDEX statement. Nothing here touches a connection, so callers run the returned text
 * themselves.
 */
#include "platform/db/Schema.h"

#include <QRegularExpression>

#include <algorithm>

namespace db {

// The pointer leads into indexes and holds only while that list is neither changed nor destroyed.
// A definition without a primary index answers nullptr.
const IndexDef* TableDef::primaryIndex() const
{
    for (const IndexDef& i : indexes)
        if (i.primary)
            return &i;
    return nullptr;
}

QString sqlTypeName(FieldType type, int size)
{
    switch (type) {
    case FieldType::String: return QStringLiteral("VARCHAR(%1)").arg(size);
    case FieldType::Memo: return QStringLiteral("TEXT");
    case FieldType::SmallInt: return QStringLiteral("SMALLINT");
    case FieldType::Integer: return QStringLiteral("INTEGER");
    case FieldType::LargeInt: return QStringLiteral("BIGINT");
    // SQLite accepts AUTOINCREMENT only on a column declared exactly INTEGER. Read back, the type
    // is therefore Integer, not AutoInc.
    case FieldType::AutoInc: return QStringLiteral("INTEGER");
    case FieldType::Float: return QStringLiteral("FLOAT");
    case FieldType::Boolean: return QStringLiteral("BOOLEAN");
    case FieldType::Date: return QStringLiteral("DATE");
    case FieldType::Time: return QStringLiteral("TIME");
    case FieldType::DateTime: return QStringLiteral("TIMESTAMP");
    case FieldType::Blob: return QStringLiteral("BLOB");
    }
    return QString();
}

FieldType fieldTypeFromSql(QByteArrayView declaredType, int* size)
{
    // Read for every column of every query opened: on the bytes, without copies.
    const QByteArrayView t = declaredType.trimmed();
    const auto is = [&t](const char* name) { return t.compare(QByteArrayView(name), Qt::CaseInsensitive) == 0; };
    // Set before any return, so that the caller gets 0 for each type without a width.
    if (size)
        *size = 0;
    const QByteArrayView varchar("VARCHAR(");
    // The length test asks for at least one character between the brackets. For "VARCHAR(30)", 11
    // bytes long, the slice starts at 8 and takes 11 - 8 - 1 = 2 bytes, "30". "VARCHAR()" and
    // "VARCHAR(3x)" fall through to the last line and read as String of width 0.
    if (t.size() > varchar.size() + 1 && t.first(varchar.size()).compare(varchar, Qt::CaseInsensitive) == 0 && t.endsWith(')')) {
        const QByteArrayView digits = t.sliced(varchar.size(), t.size() - varchar.size() - 1);
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            if (size)
                *size = digits.toInt();
            return FieldType::String;
        }
    }
    if (is("TEXT"))
        return FieldType::Memo;
    if (is("SMALLINT"))
        return FieldType::SmallInt;
    if (is("INTEGER") || is("INT"))
        return FieldType::Integer;
    if (is("BIGINT"))
        return FieldType::LargeInt;
    if (is("FLOAT") || is("REAL") || is("DOUBLE"))
        return FieldType::Float;
    if (is("BOOLEAN"))
        return FieldType::Boolean;
    if (is("DATE"))
        return FieldType::Date;
    if (is("TIME"))
        return FieldType::Time;
    if (is("TIMESTAMP"))
        return FieldType::DateTime;
    if (is("BLOB"))
        return FieldType::Blob;
    return FieldType::String;
}

FieldType fieldTypeFromSql(const QString& declaredType, int* size)
{
    // The temporary UTF-8 bytes live until the call returns, which is long enough because the
    // result keeps no view of them.
    return fieldTypeFromSql(QByteArrayView(declaredType.toUtf8()), size);
}

QString quoteIdentifier(const QString& name)
{
    // A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the identifier
    // early.
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString physicalIndexName(const QString& table, const QString& index)
{
    return table + QLatin1Char('_') + index;
}

QString quoteText(const QString& text)
{
    QString q = text;
    q.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

QString sqlLiteral(const QVariant& v)
{
    // Tested first because a Boolean variant would otherwise turn into the word true or false
    // instead of the stored 0 or 1.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (v.typeId() == QMetaType::QString)
        return quoteText(v.toString());
    return v.toString();
}

QString createTableSql(const TableDef& def, const QString& tableName, const QString& schema)
{
    const IndexDef* pk = def.primaryIndex();
    QStringList cols;
    for (const ColumnDef& c : def.columns) {
        QString col = quoteIdentifier(c.name) + QLatin1Char(' ') + sqlTypeName(c.type, c.size);
        // The key clause is written on the column itself, and only for a primary index of exactly
        // one field; names are compared without case, as SQLite does. An AutoInc column Id gives
        // "Id" INTEGER PRIMARY KEY AUTOINCREMENT.
        const bool isKey = pk && pk->fields.size() == 1 && pk->fields.first().compare(c.name, Qt::CaseInsensitive) == 0;
        if (isKey)
            col += c.type == FieldType::AutoInc ? QStringLiteral(" PRIMARY KEY AUTOINCREMENT") : QStringLiteral(" PRIMARY KEY");
        if (c.defaultValue.isValid())
            col += QStringLiteral(" DEFAULT ") + sqlLiteral(c.defaultValue);
        cols << col;
    }
    // One arg() call fills all three places in a single pass, so a %1 inside a name or default
    // text stays as it is.
    return QStringLiteral("CREATE TABLE %1.%2 (%3)")
        .arg(quoteIdentifier(schema), quoteIdentifier(tableName), cols.join(QStringLiteral(", ")));
}

QString createIndexSql(const IndexDef& index, const QString& tableName, const QString& schema)
{
    QStringList parts;
    const QStringList keys = index.expression.isEmpty() ? index.fields : QStringList{index.expression};
    for (const QString& f : keys) {
        // A field is quoted as a name, but an expression must go in as written: in quotes SQLite
        // would look for a column of that name.
        QString p = index.expression.isEmpty() ? quoteIdentifier(f) : f;
        // The grammar wants COLLATE before DESC, so these two steps cannot change places.
        if (index.caseInsensitive)
            p += QStringLiteral(" COLLATE ") + QLatin1String(kCaseInsensitiveIndexCollation);
        if (index.descending)
            p += QStringLiteral(" DESC");
        parts << p;
    }
    // The schema stands before the index name; SQLite does not allow it before the table, which it
    // looks for in the index's own schema.
    return QStringLiteral("CREATE %1INDEX %2.%3 ON %4 (%5)%6")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), quoteIdentifier(schema),
             quoteIdentifier(physicalIndexName(tableName, index.name)), quoteIdentifier(tableName),
             parts.join(QStringLiteral(", ")),
             index.condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + index.condition);
}

QString indexExpressionOf(const QString& sql)
{
    // The bracket is looked for after ON, so one in the index name before it is not mistaken for
    // the key list. Without ON the search starts at the beginning.
    const qsizetype on = sql.indexOf(QLatin1String(" ON "), 0, Qt::CaseInsensitive);
    qsizetype i = sql.indexOf(QLatin1Char('('), std::max<qsizetype>(on, 0));
    if (i < 0)
        return QString();
    const qsizetype start = i + 1;
    int depth = 0;
    QChar quote;
    // Starts on the opening bracket itself, which raises depth to 1, and stops at the bracket that
    // brings it back to 0. Brackets inside quotes do not count; a doubled quote closes and reopens
    // at once and so does no harm. A WHERE after the key list is never reached.
    for (; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')') && --depth == 0) {
            break;
        }
    }
    // Anchored at the end, so only the trailing collation and order go: lower("Name") COLLATE
    // NOCASE DESC leaves lower("Name"). Compiled once for all calls.
    static const QRegularExpression suffix(QStringLiteral("(\\s+COLLATE\\s+\\w+)?(\\s+(ASC|DESC))?\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return sql.mid(start, i - start).remove(suffix).trimmed();
}

} // namespace db
