#include "common/Versionsdatei.h"

#include <QFile>

namespace {

constexpr qint64 Lesegrenze = 4096;
constexpr qsizetype Zeilengrenze = 64;

} // namespace

std::optional<QString> VersionsdateiErsteZeile(const QString& versionDatei)
{
    QFile datei(versionDatei);
    if (!datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray anfang = datei.read(Lesegrenze);
    qsizetype ende = 0;
    while (ende < anfang.size() && anfang[ende] != '\r' && anfang[ende] != '\n')
        ++ende;
    return QString::fromUtf8(anfang.left(ende)).left(Zeilengrenze);
}
