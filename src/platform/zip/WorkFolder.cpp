#include "platform/zip/WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace archive {

namespace {

// The mark beside each work folder: its name is the folder's with this suffix, its content tells it from any
// other file.
const QString MarkSuffix = QStringLiteral(".arbeitsordner");
constexpr char MarkText[] = "Arbeitsordner von Tarvex: wird mit seiner Arbeit entfernt.\n";
constexpr ssize_t MarkSize = sizeof MarkText - 1;

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// An open-file-description lock on the whole mark: it belongs to this opening and vanishes with the process,
// however it ends.
bool lockMark(int fd)
{
    struct flock lock
    {
    };
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    while (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

// Whether the open file is a mark that is still in its folder.
bool isMark(int fd)
{
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink == 0 || info.st_size != MarkSize)
        return false;
    char text[MarkSize];
    return ::pread(fd, text, MarkSize, 0) == MarkSize && std::memcmp(text, MarkText, MarkSize) == 0;
}

bool written(int fd)
{
    return lockMark(fd) && ::write(fd, MarkText, MarkSize) == MarkSize;
}

// Makes the mark under its name, locked and written before the name appears: an unnamed file that is then linked
// into the folder, or, where the file system has no unnamed files, a file of a name of its own. -1 with errno
// EEXIST when the name is taken.
int publishMark(const QString& parent, const QString& mark)
{
    const QByteArray name = native(mark);
    int fd = ::open(native(parent).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) {
        const QByteArray unnamed = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd);
        if (written(fd) && ::linkat(AT_FDCWD, unnamed.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
            return fd;
    } else {
        const QByteArray building = name + ".neu";
        fd = ::open(building.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return -1;
        const bool published = written(fd) && ::link(building.constData(), name.constData()) == 0;
        const int error = errno;
        ::unlink(building.constData());
        errno = error;
        if (published)
            return fd;
    }
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
}

QString randomName(const QString& prefix)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = prefix;
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(letters[QRandomGenerator::system()->bounded(int(sizeof letters - 1))]);
    return name;
}

// Removes the folder of a mark, never through a link.
void removeFolder(const QString& path)
{
    struct stat info = {};
    if (::lstat(native(path).constData(), &info) == 0 && S_ISDIR(info.st_mode))
        QDir(path).removeRecursively();
}

} // namespace

WorkFolder::WorkFolder(const QString& parent, const QString& prefix)
{
    removeAbandoned(parent, prefix);
    // The mark comes first and goes last: the folder is never there without its lock.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = QDir(parent).filePath(randomName(prefix));
        const QString mark = path + MarkSuffix;
        const int fd = publishMark(parent, mark);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return;
        }
        if (::mkdir(native(path).constData(), 0700) == 0) {
            m_path = path;
            m_lock = fd;
            return;
        }
        const int error = errno;
        ::unlink(native(mark).constData());
        ::close(fd);
        if (error != EEXIST)
            return;
    }
}

WorkFolder::~WorkFolder()
{
    if (m_lock < 0)
        return;
    removeFolder(m_path);
    ::unlink(native(m_path + MarkSuffix).constData());
    ::close(m_lock);
}

QString WorkFolder::filePath(const QString& name) const
{
    return QDir(m_path).filePath(name);
}

void WorkFolder::removeAbandoned(const QString& parent, const QString& prefix)
{
    const QDir folder(parent);
    const QRegularExpression name(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(prefix) + QStringLiteral("[A-Za-z0-9]{6}") + QRegularExpression::escape(MarkSuffix)));
    const QStringList marks = folder.entryList({prefix + QLatin1Char('*') + MarkSuffix},
                                               QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& candidate : marks) {
        if (!name.match(candidate).hasMatch())
            continue;
        const QString mark = folder.filePath(candidate);
        const int fd = ::open(native(mark).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Gone in the order its owner would have removed it.
        if (lockMark(fd) && isMark(fd)) {
            removeFolder(mark.chopped(MarkSuffix.size()));
            ::unlink(native(mark).constData());
        }
        ::close(fd);
    }
}

} // namespace archive
