#pragma once

#include <QString>
#include <QVariant>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Database;
class StatementCache;

// One prepared SQLite statement. Values are always bound, never spliced into the text.
class Statement
{
public:
    Statement() = default;
    // Prepared on that connection for this object alone.
    Statement(sqlite3* db, const QString& sql);
    // Taken from the statement cache of the database's connection (prepared when none of that text is free)
    // and given back to it when the object goes; it behaves as one prepared for this object alone.
    Statement(const Database& db, const QString& sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool isPrepared() const { return m_stmt != nullptr; }
    sqlite3_stmt* handle() const { return m_stmt; }

    // Binds a value (1-based): invalid -> NULL, bool -> 0/1, dates and times -> ISO text.
    void bind(int index, const QVariant& value);
    void bindAll(const QVariantList& values);
    // true while a row is available; throws db::Error (the German lock message after the retries).
    bool step();
    // Runs the statement to its end and resets it.
    void execute();
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    QString columnDeclType(int column) const;
    int parameterCount() const;
    QString parameterName(int index) const; // without the leading ':'

private:
    void release();

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    std::shared_ptr<StatementCache> m_cache; // where it goes back to, with its text
    QString m_sql;
};

// Throws the layer's error for a failed SQLite call.
[[noreturn]] void throwSqliteError(sqlite3* db, int rc);
// The ISO text forms used in the tables.
QString isoDate(const QDate& d);
QString isoTime(const QTime& t);
QString isoDateTime(const QDateTime& dt);

} // namespace db
