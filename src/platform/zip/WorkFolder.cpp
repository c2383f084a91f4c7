#include "platform/zip/WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace archive {

namespace {

const QString LockName = QStringLiteral("work.lock");

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

} // namespace

WorkFolder::WorkFolder(const QString& parent, const QString& prefix)
    : m_dir(QDir(parent).filePath(prefix + QStringLiteral("XXXXXX")))
{
    if (!m_dir.isValid())
        return;
    // Locked before it gets its name, so that removeAbandoned never finds the lock file free while this runs.
    const QByteArray fresh = native(m_dir.filePath(LockName + QStringLiteral(".new")));
    const int fd = ::open(fresh.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || std::rename(fresh.constData(), native(m_dir.filePath(LockName))) != 0) {
        ::close(fd);
        return;
    }
    m_lock = fd;
}

WorkFolder::~WorkFolder()
{
    if (m_lock >= 0)
        ::close(m_lock);
}

void WorkFolder::removeAbandoned(const QString& parent, const QString& prefix)
{
    const QDir folder(parent);
    const QRegularExpression name(QRegularExpression::anchoredPattern(QRegularExpression::escape(prefix)
                                                                      + QStringLiteral("[A-Za-z0-9]{6}")));
    const QStringList candidates =
        folder.entryList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& candidate : candidates) {
        if (!name.match(candidate).hasMatch())
            continue;
        const QString work = folder.filePath(candidate);
        const int fd = ::open(native(QDir(work).filePath(LockName)).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            QDir(work).removeRecursively();
        ::close(fd);
    }
}

} // namespace archive
