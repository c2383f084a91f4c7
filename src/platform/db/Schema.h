#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {

enum class FieldType {
    String,   // text of a fixed width (Size)
    Memo,     // text without width
    SmallInt, // signed 16 bit
    Integer,  // signed 32 bit
    LargeInt, // signed 64 bit
    AutoInc,  // 32-bit key given by the engine, never reused
    Float,
    Boolean,  // 0/1
    Date,     // ISO text yyyy-MM-dd
    Time,     // ISO text HH:mm:ss
    DateTime, // ISO text yyyy-MM-dd HH:mm:ss
    Blob,
};

// Where a table lives: the data folder, or the session's in-memory database "Memory".
enum class Storage { Data, Memory };

struct ColumnDef
{
    QString name;
    FieldType type = FieldType::String;
    int size = 0; // width of String columns
    QVariant defaultValue;
};

struct IndexDef
{
    QString name;       // the name the program uses; the physical name is Table_Name
    QStringList fields;
    bool primary = false; // the table's primary key (stored as the row id, no physical index)
    bool unique = false;
    bool descending = false;
    bool caseInsensitive = false;
    // A partial index holds only the rows for which this condition (SQL of the program's own) holds: a query
    // with the same condition finds them without reading the table.
    QString condition = {};
    // An index on one SQL expression of the program's own in place of fields (fields stay empty): a query
    // that compares the same expression finds its rows through the index.
    QString expression = {};
};

struct TableDef
{
    QString name;
    QList<ColumnDef> columns;
    QList<IndexDef> indexes;
    bool inCodes = false; // lives in codes.db (installation data kept by a restore)

    const IndexDef* primaryIndex() const;
};

// SQL type name of a column type (the declared type tells the layer the field type back).
QString sqlTypeName(FieldType type, int size);
// Field type and width from a declared SQL type; unknown types read as String without width.
FieldType fieldTypeFromSql(const QString& declaredType, int* size = nullptr);
FieldType fieldTypeFromSql(QByteArrayView declaredType, int* size = nullptr);

QString quoteIdentifier(const QString& name);
// A text as an SQL string literal.
QString quoteText(const QString& text);
// A column's default value as SQL: a flag as 0 or 1, a text quoted, a number as it is.
QString sqlLiteral(const QVariant& value);
// Physical name of an index: SQLite has one index namespace per database.
QString physicalIndexName(const QString& table, const QString& index);
// CREATE TABLE and CREATE INDEX statements of a definition, in the given schema ("main", "Memory", ...).
QString createTableSql(const TableDef& def, const QString& tableName, const QString& schema);
QString createIndexSql(const IndexDef& index, const QString& tableName, const QString& schema);
// The key of an index on one expression as its CREATE INDEX statement writes it, without its collation and
// order.
QString indexExpressionOf(const QString& createIndexSql);

// Collation of case-insensitive orders and comparisons in queries (Unicode-aware, umlauts included). Only the
// program registers it, so the stored schema never names it.
inline constexpr const char* kCaseInsensitiveCollation = "NOCASE_DE";
// What marks a case-insensitive index in the data file: SQLite's own collation, so that the standard tools
// can check, read and write the file. The layer orders and compares such an index's fields in its queries
// with kCaseInsensitiveCollation.
inline constexpr const char* kCaseInsensitiveIndexCollation = "NOCASE";

} // namespace db
