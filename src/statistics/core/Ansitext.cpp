#include "statistics/core/Ansitext.h"

#include "platform/ini/Windows1252.h"

QByteArray AlsWindows1252(QStringView text)
{
    if (std::optional<QByteArray> bytes = ini::toWindows1252(text))
        return *std::move(bytes);
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const std::optional<QByteArray> byte = ini::toWindows1252(text.sliced(i, 1));
        bytes.append(byte ? *byte : QByteArray("?"));
        // A character outside the basic plane is one "?", not two.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    }
    return bytes;
}
