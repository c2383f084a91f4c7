#include "platform/zip/WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace archive {

namespace {

// The lock is held on the folder itself: a process killed at any moment, even right after making the folder,
// leaves nothing that keeps the folder locked.
int openFolder(const QString& path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

} // namespace

WorkFolder::WorkFolder(const QString& parent, const QString& prefix)
    : m_dir(QDir(parent).filePath(prefix + QStringLiteral("XXXXXX")))
{
    if (!m_dir.isValid())
        return;
    const int fd = openFolder(m_dir.path());
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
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
        const int fd = openFolder(work);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            QDir(work).removeRecursively();
        ::close(fd);
    }
}

} // namespace archive
