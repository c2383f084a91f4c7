#pragma once

#include <QMultiHash>
#include <QString>

#include <list>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// The prepared statements of one connection that are not in use, by their SQL text, so that a statement
// run again (a query opened per record, a table opened again, the start and end of a transaction) is not
// compiled again. A statement in use belongs to its Statement alone: two of the same text at once are two
// statements. Given back reset (so it holds no lock) and without bindings; beyond a fixed number the least
// recently used go. A statement prepared before a change of the schema is compiled again by SQLite when it
// next runs, whichever connection changed it.
class StatementCache
{
public:
    static constexpr std::size_t Capacity = 100;

    explicit StatementCache(sqlite3* db) : m_db(db) {}
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // A statement of that text that is not in use, taken out of the cache; null when there is none.
    sqlite3_stmt* take(const QString& sql);
    // Takes a statement of this connection back, reset and without bindings (finalizes it once the
    // connection is closed).
    void giveBack(const QString& sql, sqlite3_stmt* stmt);
    // Finalizes the statements not in use and those given back later (before the connection closes).
    void close();

private:
    struct Idle
    {
        QString sql;
        sqlite3_stmt* stmt;
    };
    using Recency = std::list<Idle>; // most recently given back first

    sqlite3* m_db;
    Recency m_idle;
    QMultiHash<QString, Recency::iterator> m_bySql;
};

} // namespace db
