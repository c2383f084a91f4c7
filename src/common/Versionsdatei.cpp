/*
 * Reads a bounded piece from the start of a file and cuts its first line out of it.
 */
#include "common/Versionsdatei.h"

#include "platform/core/RegularFile.h"

#include <QFile>

namespace {

constexpr qint64 Lesegrenze = 4096;
constexpr qsizetype Zeilengrenze = 64;

} // namespace

std::optional<QString> VersionsdateiErsteZeile(const QString& versionDatei)
{
    QFile datei;
    if (!tarvex::openRegularFile(datei, versionDatei, -1).ok())
        return std::nullopt;
    const QByteArray anfang = datei.read(Lesegrenze);
    qsizetype ende = 0;
    while (ende < anfang.size() && anfang[ende] != '\r' && anfang[ende] != '\n')
        ++ende;
    // The line end is sought in the bytes, the length limit applies to the decoded text. An empty
    // file gives an empty text, not nullopt.
    return QString::fromUtf8(anfang.left(ende)).left(Zeilengrenze);
}
