/*
 * Converts between Windows-1252 bytes and UTF-16 text. Both directions share one table for the
 * bytes 0x80 to 0x9F; all other bytes equal their code points. The lossy conversion builds on the
 * strict one and falls back to single characters only when that fails.
 */
#include "platform/ini/Windows1252.h"

#include <array>

namespace ini {
namespace {

// Code points of the bytes 0x80 to 0x9F.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::optional<char> byteFor(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    // The position in the table gives the byte: 0x20AC stands at index 0 and becomes 0x80. U+0080
    // itself is not in the table and has no byte.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == unit)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

} // namespace

QString fromWindows1252(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.append(QChar(b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char16_t(b)));
    }
    return text;
}

std::optional<QByteArray> toWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const auto b = byteFor(c.unicode());
        if (!b)
            return std::nullopt;
        bytes.append(*b);
    }
    return bytes;
}

QByteArray toWindows1252Lossy(QStringView text)
{
    if (std::optional<QByteArray> bytes = toWindows1252(text))
        return *std::move(bytes);
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is converted as one piece, so it gives one "?" and not two. The step
        // below skips its second half.
        const qsizetype laenge = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        bytes.append(toWindows1252(text.sliced(i, laenge)).value_or(QByteArrayLiteral("?")));
        i += laenge - 1;
    }
    return bytes;
}

} // namespace ini
