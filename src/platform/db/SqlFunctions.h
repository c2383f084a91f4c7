#pragma once

struct sqlite3;

namespace db {

// Unicode-aware upper(), lower() and LIKE (case-insensitive for umlauts too) and the collation NOCASE_DE,
// so that plates, names and code keys with umlauts compare and sort alike in every connection; and
// starts_with_ignoring(text, prefix, ignored): 1 when text begins with prefix, the characters of ignored
// counting on neither side and case not at all (0 for NULL), for prefixes typed without their dashes.
void registerSqlFunctions(sqlite3* db);

// The collation's comparison: case-insensitive, Unicode-aware; <0, 0, >0.
int compareCaseInsensitive(const char* a, int lenA, const char* b, int lenB);

} // namespace db
