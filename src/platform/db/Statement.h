#pragma once

#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// One prepared SQLite statement. Values are always bound, never spliced into the text.
class Statement
{
public:
    Statement() = default;
    Statement(sqlite3* db, const QString& sql);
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
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};

// Throws the layer's error for a failed SQLite call.
[[noreturn]] void throwSqliteError(sqlite3* db, int rc);
// The ISO text forms used in the tables.
QString isoDate(const QDate& d);
QString isoTime(const QTime& t);
QString isoDateTime(const QDateTime& dt);

} // namespace db
