#include "platform/db/Schema.h"

#include <QRegularExpression>

namespace db {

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

FieldType fieldTypeFromSql(const QString& declaredType, int* size)
{
    static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\((\\d+)\\)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QString t = declaredType.trimmed().toUpper();
    if (size)
        *size = 0;
    if (const auto m = varchar.match(t); m.hasMatch()) {
        if (size)
            *size = m.captured(1).toInt();
        return FieldType::String;
    }
    if (t == u"TEXT")
        return FieldType::Memo;
    if (t == u"SMALLINT")
        return FieldType::SmallInt;
    if (t == u"INTEGER" || t == u"INT")
        return FieldType::Integer;
    if (t == u"BIGINT")
        return FieldType::LargeInt;
    if (t == u"FLOAT" || t == u"REAL" || t == u"DOUBLE")
        return FieldType::Float;
    if (t == u"BOOLEAN")
        return FieldType::Boolean;
    if (t == u"DATE")
        return FieldType::Date;
    if (t == u"TIME")
        return FieldType::Time;
    if (t == u"TIMESTAMP")
        return FieldType::DateTime;
    if (t == u"BLOB")
        return FieldType::Blob;
    return FieldType::String;
}

QString quoteIdentifier(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString physicalIndexName(const QString& table, const QString& index)
{
    return table + QLatin1Char('_') + index;
}

static QString sqlLiteral(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString();
        s.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    return v.toString();
}

QString createTableSql(const TableDef& def, const QString& tableName, const QString& schema)
{
    const IndexDef* pk = def.primaryIndex();
    QStringList cols;
    for (const ColumnDef& c : def.columns) {
        QString col = quoteIdentifier(c.name) + QLatin1Char(' ') + sqlTypeName(c.type, c.size);
        const bool isKey = pk && pk->fields.size() == 1 && pk->fields.first().compare(c.name, Qt::CaseInsensitive) == 0;
        if (isKey)
            col += c.type == FieldType::AutoInc ? QStringLiteral(" PRIMARY KEY AUTOINCREMENT") : QStringLiteral(" PRIMARY KEY");
        if (c.defaultValue.isValid())
            col += QStringLiteral(" DEFAULT ") + sqlLiteral(c.defaultValue);
        cols << col;
    }
    return QStringLiteral("CREATE TABLE %1.%2 (%3)")
        .arg(quoteIdentifier(schema), quoteIdentifier(tableName), cols.join(QStringLiteral(", ")));
}

QString createIndexSql(const IndexDef& index, const QString& tableName, const QString& schema)
{
    QStringList parts;
    for (const QString& f : index.fields) {
        QString p = quoteIdentifier(f);
        if (index.caseInsensitive)
            p += QStringLiteral(" COLLATE ") + QLatin1String(kCaseInsensitiveIndexCollation);
        if (index.descending)
            p += QStringLiteral(" DESC");
        parts << p;
    }
    return QStringLiteral("CREATE %1INDEX %2.%3 ON %4 (%5)%6")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), quoteIdentifier(schema),
             quoteIdentifier(physicalIndexName(tableName, index.name)), quoteIdentifier(tableName),
             parts.join(QStringLiteral(", ")),
             index.condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + index.condition);
}

} // namespace db
