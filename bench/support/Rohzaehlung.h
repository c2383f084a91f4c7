/*
 * Prepares the monthly count once, then for each call binds a year, steps through the months and
 * adds their counts up.
 */
#pragma once

#include <sqlite3.h>

// The raw limit: the year's rows counted by month, straight through SQLite's C interface.
class Rohzaehlung
{
public:
    explicit Rohzaehlung(sqlite3* db)
    {
        sqlite3_prepare_v2(db, "SELECT PruefungMonat, COUNT(*) FROM AUPruefung WHERE PruefungJahr = ? GROUP BY PruefungMonat",
                           -1, &m_stmt, nullptr);
    }
    ~Rohzaehlung() { sqlite3_finalize(m_stmt); }
    Rohzaehlung(const Rohzaehlung&) = delete;
    Rohzaehlung& operator=(const Rohzaehlung&) = delete;

    int zaehlen(int jahr)
    {
        sqlite3_bind_int(m_stmt, 1, jahr);
        int summe = 0;
        while (sqlite3_step(m_stmt) == SQLITE_ROW)
            summe += sqlite3_column_int(m_stmt, 1);
        // Until it is reset, the finished statement refuses a new binding, and the next call would
        // count the old year again.
        sqlite3_reset(m_stmt);
        return summe;
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};
