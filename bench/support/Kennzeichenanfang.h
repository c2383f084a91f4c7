#pragma once

#include <sqlite3.h>

// The raw limits' plate test: whether a plate starts with the letters, dashes and blanks not counting, ASCII letters
// in either case.
inline bool plattenAnfangIst(const char* text, const char* anfang)
{
    for (; *anfang; ++text) {
        if (!*text)
            return false;
        if (*text == '-' || *text == ' ')
            continue;
        if ((*text & ~0x20) != (*anfang & ~0x20))
            return false;
        ++anfang;
    }
    return true;
}

// The same test as the SQL function platten_anfang(plate, letters) of the connection, for the raw limits' queries.
inline void plattenAnfangEinrichten(sqlite3* db)
{
    sqlite3_create_function_v2(
        db, "platten_anfang", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
        [](sqlite3_context* ctx, int, sqlite3_value** argv) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
            const auto* anfang = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
            sqlite3_result_int(ctx, text && anfang && plattenAnfangIst(text, anfang));
        },
        nullptr, nullptr, nullptr);
}
