/*
 * Holds idle prepared statements in a recency list, with a hash from SQL text to list positions;
 * take and giveBack change both together, and close empties them.
 */
#include "platform/db/StatementCache.h"

#include <sqlite3.h>

namespace db {

StatementCache::~StatementCache()
{
    close();
}

sqlite3_stmt* StatementCache::take(const QString& sql)
{
    const auto it = m_bySql.find(sql);
    if (it == m_bySql.end())
        return nullptr;
    sqlite3_stmt* stmt = it.value()->stmt;
    m_idle.erase(it.value());
    m_bySql.erase(it);
    return stmt;
}

void StatementCache::giveBack(const QString& sql, sqlite3_stmt* stmt)
{
    // After close no connection is left to keep it for.
    if (!m_db) {
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    m_idle.push_front({sql, stmt});
    m_bySql.insert(sql, m_idle.begin());
    if (m_idle.size() <= Capacity)
        return;
    const auto oldest = std::prev(m_idle.end());
    // Removes by text and iterator, because other idle statements may share the text.
    m_bySql.remove(oldest->sql, oldest);
    sqlite3_finalize(oldest->stmt);
    m_idle.erase(oldest);
}

void StatementCache::close()
{
    for (const Idle& idle : m_idle)
        sqlite3_finalize(idle.stmt);
    m_idle.clear();
    m_bySql.clear();
    m_db = nullptr;
}

} // namespace db
