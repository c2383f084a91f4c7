/*
 * Replaces a file so that the target is either the old file or the whole new one. moveFile tries a
 * plain rename and falls back to copyOver only when the two paths lie on different file systems.
 * moveFailure words a failure for the user, and syncFolder makes changed folder entries durable.
 */
#include "platform/core/FileMove.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tarvex {
namespace {

bool copyOver(const QString& source, const QString& target)
{
    QFile in(source);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    char buffer[64 * 1024];
    for (qint64 n; (n = in.read(buffer, sizeof buffer)) > 0;) {
        if (out.write(buffer, n) != n)
            return false;
    }
    // A read error also ends the loop, so it is ruled out before commit replaces the target; the
    // source goes last.
    return in.error() == QFileDevice::NoError && out.commit() && in.remove();
}

} // namespace

bool moveFile(const QString& source, const QString& target)
{
    if (QFileInfo::exists(target))
        QFile::setPermissions(source, QFile::permissions(target));
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    return errno == EXDEV && copyOver(source, target);
}

QString moveFailure(const QString& target)
{
    return QStringLiteral("Die Datei %1 kann nicht ersetzt werden. Bitte prüfen Sie die Schreibrechte und den "
                          "freien Speicherplatz.")
        .arg(QDir::toNativeSeparators(target));
}

void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace tarvex
