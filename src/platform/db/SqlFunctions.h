#pragma once

struct sqlite3;

namespace db {

// Unicode-aware upper(), lower() and LIKE (case-insensitive for umlauts too) and the collation NOCASE_DE,
// so that plates, names and code keys with umlauts compare and sort alike in every connection.
void registerSqlFunctions(sqlite3* db);

// The collation's comparison: case-insensitive, Unicode-aware; <0, 0, >0.
int compareCaseInsensitive(const char* a, int lenA, const char* b, int lenB);

} // namespace db
