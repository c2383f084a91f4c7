#pragma once

#include <benchmark/benchmark.h>

#include <sqlite3.h>

// What a raw limit does with the rows it asks for: steps through every row of the statement and reads every
// column as it is stored, then resets the statement. Answers the number of rows.
inline int RohzeilenLesen(sqlite3_stmt* s)
{
    int zeilen = 0;
    const int spalten = sqlite3_column_count(s);
    while (sqlite3_step(s) == SQLITE_ROW) {
        ++zeilen;
        for (int c = 0; c < spalten; ++c) {
            if (sqlite3_column_type(s, c) == SQLITE_TEXT)
                benchmark::DoNotOptimize(sqlite3_column_text(s, c));
            else
                benchmark::DoNotOptimize(sqlite3_column_int64(s, c));
        }
    }
    sqlite3_reset(s);
    return zeilen;
}
