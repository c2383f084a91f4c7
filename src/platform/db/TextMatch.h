#pragma once

#include <QVarLengthArray>

#include <string_view>

namespace db {

// Code points of UTF-8 text, case-folded one by one (simple folding, as QChar::toCaseFolded).
using FoldedText = QVarLengthArray<char32_t, 16>;

// The code point of UTF-8 text at i, moving i past it; a byte that starts no valid sequence stands for itself.
char32_t nextCodePoint(const unsigned char* s, int n, int& i);
char32_t folded(char32_t c);
FoldedText foldedText(std::string_view utf8);

// Whether the UTF-8 text begins with the prefix when the characters of `ignored` count on neither side
// (both folded; the prefix's own ignored characters are skipped), without regard to case. The text is walked
// once without a copy.
bool startsWithIgnoring(const unsigned char* text, int length, const FoldedText& prefix, const FoldedText& ignored);

} // namespace db
