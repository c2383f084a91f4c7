#include "common/Versionsdatei.h"

#include "platform/core/RegularFile.h"

#include <QFile>

namespace {

constexpr qint64 Lesegrenze = 4096;
constexpr qsizetype Zeilengrenze = 64;

} // namespace

std::optional<QString> VersionsdateiErsteZeile(const QString& versionDatei)
{
    const tarvex::FileContent datei = tarvex::readRegularFile(versionDatei, Lesegrenze);
    if (!datei.ok())
        return std::nullopt;
    qsizetype ende = 0;
    while (ende < datei.data.size() && datei.data[ende] != '\r' && datei.data[ende] != '\n')
        ++ende;
    return QString::fromUtf8(datei.data.left(ende)).left(Zeilengrenze);
}
