/*
 * Passes the text straight on to the lossy Windows-1252 conversion.
 */
#include "statistics/core/Ansitext.h"

#include "platform/ini/Windows1252.h"

QByteArray AlsWindows1252(QStringView text)
{
    return ini::toWindows1252Lossy(text);
}
