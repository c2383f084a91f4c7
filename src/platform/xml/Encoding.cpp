#include "platform/xml/Encoding.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace xml {

namespace {

enum class Charset { Utf8, Latin1, Windows1252 };

constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";

// Windows-1252 differs from ISO-8859-1 only in 0x80..0x9F; its five unassigned
// bytes pass through as the C1 controls of the same number, as Windows does.
constexpr std::array<char16_t, 32> windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The value of the encoding pseudo-attribute of a leading XML declaration, or empty.
std::string_view declaredEncoding(std::string_view data)
{
    if (data.size() < 6 || data.substr(0, 5) != "<?xml" || !isSpace(data[5]))
        return {};
    const std::size_t end = data.find("?>");
    if (end == std::string_view::npos)
        return {};
    const std::string_view declaration = data.substr(0, end);
    std::size_t pos = declaration.find("encoding");
    if (pos == std::string_view::npos)
        return {};
    pos += 8;
    while (pos < declaration.size() && isSpace(declaration[pos]))
        ++pos;
    if (pos >= declaration.size() || declaration[pos] != '=')
        return {};
    ++pos;
    while (pos < declaration.size() && isSpace(declaration[pos]))
        ++pos;
    if (pos >= declaration.size() || (declaration[pos] != '"' && declaration[pos] != '\''))
        return {};
    const char quote = declaration[pos++];
    const std::size_t close = declaration.find(quote, pos);
    if (close == std::string_view::npos)
        return {};
    return declaration.substr(pos, close - pos);
}

bool charsetByName(std::string_view name, Charset& charset)
{
    for (std::string_view n : {"UTF-8", "UTF8", "US-ASCII", "ASCII"})
        if (equalsIgnoringCase(name, n)) {
            charset = Charset::Utf8;
            return true;
        }
    for (std::string_view n : {"ISO-8859-1", "ISO_8859-1", "ISO8859-1", "LATIN1"})
        if (equalsIgnoringCase(name, n)) {
            charset = Charset::Latin1;
            return true;
        }
    for (std::string_view n : {"WINDOWS-1252", "CP1252"})
        if (equalsIgnoringCase(name, n)) {
            charset = Charset::Windows1252;
            return true;
        }
    return false;
}

void appendUtf8(std::string& out, char16_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Offset of the first byte that breaks UTF-8 (overlong forms, surrogates and
// values above U+10FFFF included), or npos when the text is valid.
std::size_t invalidUtf8At(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return i;
        }
        if (i + length > s.size())
            return i;
        const auto second = static_cast<unsigned char>(s[i + 1]);
        if (second < low || second > high)
            return i;
        for (std::size_t k = 2; k < length; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return i;
        i += length;
    }
    return std::string_view::npos;
}

} // namespace

bool decodeToUtf8(std::string_view data, std::string& utf8, DecodeError& error)
{
    const bool bom = data.substr(0, utf8Bom.size()) == utf8Bom;
    const std::size_t start = bom ? utf8Bom.size() : 0;
    const std::string_view text = data.substr(start);

    Charset charset = Charset::Utf8;
    const std::string_view name = declaredEncoding(text);
    if (!name.empty() && !charsetByName(name, charset)) {
        error = {"unsupported encoding \"" + std::string(name) + "\"", start};
        return false;
    }
    if (bom && charset != Charset::Utf8) {
        error = {"byte order mark contradicts the declared encoding \"" + std::string(name) + "\"", 0};
        return false;
    }

    if (charset == Charset::Utf8) {
        const std::size_t bad = invalidUtf8At(text);
        if (bad != std::string_view::npos) {
            error = {"invalid UTF-8 byte sequence", start + bad};
            return false;
        }
        utf8.assign(text);
        return true;
    }

    utf8.clear();
    utf8.reserve(text.size() + text.size() / 8);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (charset == Charset::Windows1252 && c >= 0x80 && c <= 0x9F)
            appendUtf8(utf8, windows1252High[c - 0x80]);
        else
            appendUtf8(utf8, c);
    }
    return true;
}

} // namespace xml
