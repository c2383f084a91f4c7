/*
 * Gives a SQLite connection case-insensitive text functions, a truth function and a collation that
 * handle Unicode. registerSqlFunctions() hands the callbacks to SQLite, which then calls them
 * while it evaluates queries. Each callback unpacks its arguments, settles NULL and passes the
 * text on to a plain function such as likeMatch(), startsWithIgnoring() or
 * compareCaseInsensitive(). Several of these take a short way for ASCII bytes and decode UTF-8
 * only beyond it. What lasts between calls is the folded arguments kept by foldedArgument().
 */
#include "platform/db/SqlFunctions.h"

#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Schema.h"
#include "platform/db/TextMatch.h"

#include <QString>
#include <QVarLengthArray>

#include <sqlite3.h>

namespace db {
namespace {

bool isAscii(const unsigned char* s, int n)
{
    for (int i = 0; i < n; ++i)
        if (s[i] >= 0x80)
            return false;
    return true;
}

unsigned char asciiLower(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

void caseFunction(sqlite3_context* ctx, sqlite3_value* arg, bool toUpper)
{
    // NULL stays NULL, as with SQLite's own upper() and lower().
    if (sqlite3_value_type(arg) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The text is fetched before its length, because fetching it may convert the value and change
    // the byte count.
    const auto* text = sqlite3_value_text(arg);
    const int n = sqlite3_value_bytes(arg);
    QByteArray out;
    // In pure ASCII the two cases lie 32 apart, so the bytes are changed in place without going
    // through UTF-16.
    if (isAscii(text, n)) {
        out = QByteArray(reinterpret_cast<const char*>(text), n);
        for (char& c : out) {
            if (toUpper && c >= 'a' && c <= 'z')
                c -= 32;
            else if (!toUpper && c >= 'A' && c <= 'Z')
                c += 32;
        }
    } else {
        // The result may differ in length from the input: "ß" in upper case is "SS".
        const QString s = QString::fromUtf8(reinterpret_cast<const char*>(text), n);
        out = (toUpper ? s.toUpper() : s.toLower()).toUtf8();
    }
    // SQLite must take its own copy, since out ends with this function.
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

void upperFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    caseFunction(ctx, argv[0], true);
}

void lowerFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    caseFunction(ctx, argv[0], false);
}

// LIKE on case-folded text: '%' any run, '_' one character, the escape character takes the next literally.
bool likeMatch(const QChar* p, const QChar* pEnd, const QChar* s, const QChar* sEnd, QChar escape, bool hasEscape)
{
    while (p < pEnd) {
        const QChar c = *p;
        // Tested before the wildcards, so that an escaped '%' or '_' is compared as an ordinary
        // character. A pattern that ends in the escape character matches nothing.
        if (hasEscape && c == escape) {
            if (++p == pEnd || s == sEnd || *p != *s)
                return false;
            ++p;
            ++s;
        } else if (c == QLatin1Char('%')) {
            // A run of '%' means the same as one; skipping it whole saves a level of recursion for
            // each further '%'.
            while (p < pEnd && *p == QLatin1Char('%'))
                ++p;
            if (p == pEnd)
                return true;
            // Tries the rest of the pattern at each later position. For "%b" on "abb", the start
            // at 'a' fails, the first 'b' leaves text over and fails too, and the second 'b'
            // matches to the end.
            for (const QChar* t = s; t <= sEnd; ++t)
                if (likeMatch(p, pEnd, t, sEnd, escape, hasEscape))
                    return true;
            return false;
        } else if (c == QLatin1Char('_')) {
            if (s == sEnd)
                return false;
            ++p;
            ++s;
        } else {
            if (s == sEnd || c != *s)
                return false;
            ++p;
            ++s;
        }
    }
    // The pattern is used up, so the text must be as well: LIKE compares the whole text, not its
    // beginning.
    return s == sEnd;
}

// Pattern and text both pass through here, which lets likeMatch() compare characters for plain
// equality.
QString foldedValue(sqlite3_value* v)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)).toCaseFolded();
}

// like(pattern, text [, escape]) as SQLite calls it for "text LIKE pattern [ESCAPE e]".
void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QChar escape;
    bool hasEscape = false;
    if (argc == 3) {
        // Folded like the pattern it is looked for in; an escape 'E' would otherwise never be
        // found there. A NULL or empty escape has size 0 and ends in the error.
        const QString e = foldedValue(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.front();
        hasEscape = true;
    }
    const QString pattern = foldedValue(argv[0]);
    const QString text = foldedValue(argv[1]);
    sqlite3_result_int(ctx, likeMatch(pattern.constData(), pattern.constData() + pattern.size(), text.constData(),
                                      text.constData() + text.size(), escape, hasEscape));
}

using CodePoints = FoldedText;

// The case-folded code points of an argument, kept by SQLite for as long as the argument stays the same (a
// bound prefix is decoded once per statement, not once per row).
const CodePoints& foldedArgument(sqlite3_context* ctx, sqlite3_value** argv, int argument)
{
    if (const auto* kept = static_cast<const CodePoints*>(sqlite3_get_auxdata(ctx, argument)))
        return *kept;
    const CodePoints decoded = db::foldedText(std::string_view(reinterpret_cast<const char*>(sqlite3_value_text(argv[argument])),
                                                          size_t(sqlite3_value_bytes(argv[argument]))));
    // SQLite owns the new object from here on and may delete it even before the call returns. The
    // pointer is therefore not used again but asked for anew.
    sqlite3_set_auxdata(ctx, argument, new CodePoints(decoded), [](void* p) { delete static_cast<CodePoints*>(p); });
    if (const auto* kept = static_cast<const CodePoints*>(sqlite3_get_auxdata(ctx, argument)))
        return *kept;
    // Not kept: the argument changes from row to row.
    static thread_local CodePoints ofThisRow[3];
    // Each argument has its own slot, so prefix and ignored can be held at the same time. The
    // reference is good until the same argument is decoded again on this thread.
    ofThisRow[argument] = decoded;
    return ofThisRow[argument];
}

// starts_with_ignoring(text, prefix, ignored): whether text begins with prefix when the characters of ignored
// count on neither side, without regard to case. It runs for every row a typed filter looks at: the text is
// walked once without a copy.
void startsWithIgnoringFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // A NULL in any argument answers 0 rather than NULL, and the code below needs no NULL case.
    for (int i = 0; i < 3; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_int(ctx, 0);
            return;
        }
    }
    const CodePoints& ignored = foldedArgument(ctx, argv, 2);
    const CodePoints& prefix = foldedArgument(ctx, argv, 1);
    sqlite3_result_int(ctx, startsWithIgnoring(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]), prefix, ignored));
}

void truthFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    // Read as 64 bits: a value such as 4294967296 has only zeros in its lower 32 bits and would
    // count as false if cut.
    case SQLITE_INTEGER: sqlite3_result_int(ctx, sqlite3_value_int64(v) != 0); return;
    case SQLITE_FLOAT: sqlite3_result_int(ctx, sqlite3_value_double(v) != 0); return;
    default: {
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
        // A text that booleanFromText() gives no value for counts as false.
        sqlite3_result_int(ctx, booleanFromText(text).value_or(false));
        return;
    }
    }
}

// SQLite passes lengths in bytes and promises no terminating zero, so both lengths go along.
int collation(void*, int lenA, const void* a, int lenB, const void* b)
{
    return compareCaseInsensitive(static_cast<const char*>(a), lenA, static_cast<const char*>(b), lenB);
}

} // namespace

// Needs i < n and moves i on by at least one byte but never past n, which is what lets the
// callers' loops end.
char32_t nextCodePoint(const unsigned char* s, int n, int& i)
{
    const unsigned char first = s[i++];
    if (first < 0x80)
        return first;
    int following = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : 0;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three following
    // bytes. "ü" is C3 BC: C3 & 1F is 3, and 3 shifted by 6 plus 3C gives FC. A sequence cut short
    // ends at the first byte that does not continue it.
    char32_t codePoint = first & (0x3F >> following);
    for (; following > 0 && i < n && (s[i] & 0xC0) == 0x80; --following)
        codePoint = (codePoint << 6) | (s[i++] & 0x3F);
    return codePoint;
}

// One code point always folds to one code point, so prefix and text can be compared step by step.
char32_t folded(char32_t c)
{
    return c < 0x80 ? asciiLower(static_cast<unsigned char>(c)) : QChar::toCaseFolded(c);
}

FoldedText foldedText(std::string_view utf8)
{
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const int n = int(utf8.size());
    FoldedText result;
    for (int i = 0; i < n;)
        result.append(folded(nextCodePoint(s, n, i)));
    return result;
}

bool startsWithIgnoring(const unsigned char* text, int length, const FoldedText& prefix, const FoldedText& ignored)
{
    int t = 0;
    for (const char32_t wanted : prefix) {
        // Ignored characters are dropped from the prefix here and from the text in the loop below.
        // With "- " ignored, the prefix "ab1" fits "A-B 12": the dash and the space are passed
        // over. A prefix that is empty or wholly ignored fits every text.
        if (ignored.contains(wanted))
            continue;
        char32_t found = 0;
        do {
            if (t == length)
                return false;
            found = folded(nextCodePoint(text, length, t));
        } while (ignored.contains(found));
        if (found != wanted)
            return false;
    }
    return true;
}

int compareCaseInsensitive(const char* a, int lenA, const char* b, int lenB)
{
    const auto* ua = reinterpret_cast<const unsigned char*>(a);
    const auto* ub = reinterpret_cast<const unsigned char*>(b);
    const int n = lenA < lenB ? lenA : lenB;
    for (int i = 0; i < n; ++i) {
        // All bytes before i were ASCII on both sides, so i is the start of a character in both
        // and the rest can be decoded from here.
        if (ua[i] >= 0x80 || ub[i] >= 0x80) {
            // Beyond ASCII: compare the rest as folded Unicode text.
            return QString::compare(QString::fromUtf8(a + i, lenA - i), QString::fromUtf8(b + i, lenB - i),
                                    Qt::CaseInsensitive);
        }
        const unsigned char ca = asciiLower(ua[i]);
        const unsigned char cb = asciiLower(ub[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // Equal as far as the shorter one reaches, so the shorter sorts first: "ab" comes before
    // "ABC".
    return lenA == lenB ? 0 : (lenA < lenB ? -1 : 1);
}

// Registration counts for this one connection only, so each connection needs its own call before
// it runs SQL that uses these names. upper, lower and like take the place of SQLite's built-in
// functions.
void registerSqlFunctions(sqlite3* db)
{
    // SQLite allows a function in an index expression or a partial index's condition only if it is
    // declared deterministic.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    int rc = sqlite3_create_function_v2(db, "upper", 1, flags, nullptr, upperFunction, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "lower", 1, flags, nullptr, lowerFunction, nullptr, nullptr, nullptr);
    // LIKE with and without ESCAPE calls like() with three or two arguments, and SQLite keeps
    // these as separate functions. Both must be replaced, or the two forms would compare
    // differently.
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "starts_with_ignoring", 3, flags, nullptr, startsWithIgnoringFunction,
                                        nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "wahr", 1, flags, nullptr, truthFunction, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_collation_v2(db, kCaseInsensitiveCollation, SQLITE_UTF8, nullptr, collation, nullptr);
    // The first failure skips the remaining registrations, so the message still belongs to the rc
    // that is thrown.
    if (rc != SQLITE_OK)
        throw Error(QStringLiteral("Datenbankfehler: ") + QString::fromUtf8(sqlite3_errmsg(db)), rc);
}

} // namespace db

