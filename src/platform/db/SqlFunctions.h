#pragma once

struct sqlite3;

namespace db {

// Unicode-aware upper(), lower() and LIKE (case-insensitive for umlauts too) and the collation NOCASE_DE,
// so that plates, names and code keys with umlauts compare and sort alike in every connection;
// wahr(x), the truth of a stored flag as the field layer reads it (Field::AsBoolean): NULL for NULL, 1 for
// a number other than 0 and for the texts "true" and "1", 0 for everything else. Every SQL condition on a
// Boolean column goes through it ("wahr(PruefungGeloescht) IS NOT 1": not deleted, an empty flag included).
// and starts_with_ignoring(text, prefix, ignored): 1 when text begins with prefix, the characters of ignored
// counting on neither side and case not at all (0 for NULL), for prefixes typed without their dashes.
void registerSqlFunctions(sqlite3* db);

// The collation's comparison: case-insensitive, Unicode-aware; <0, 0, >0.
int compareCaseInsensitive(const char* a, int lenA, const char* b, int lenB);

} // namespace db
