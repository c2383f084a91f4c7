#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace ini {

// The Windows ANSI code page of the ini files, logs and export files. The five bytes the code page leaves
// undefined map to the C1 code points of the same value, as Windows does, so every byte sequence survives a
// round trip.
QString fromWindows1252(QByteArrayView bytes);

// Empty when the text holds a character the code page cannot represent.
std::optional<QByteArray> toWindows1252(QStringView text);

// The same, with every character the code page lacks written as "?" (one for a character outside the basic
// plane), as the system's own conversion writes 8-bit text.
QByteArray toWindows1252Lossy(QStringView text);

} // namespace ini
