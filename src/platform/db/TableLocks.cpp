#include "platform/db/TableLocks.h"

#include "platform/db/DataSwap.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace db {
namespace {

constexpr qint64 kUseByte = 0;

// Row ids map one to one onto bytes behind the use byte (negative ids far behind the positive ones).
qint64 rowByte(qint64 rowid)
{
    return 1 + (rowid & 0x3fff'ffff'ffff'ffff);
}

template <typename Attempt>
bool withRetries(Attempt attempt)
{
    for (int retry = 0;; ++retry) {
        if (attempt())
            return true;
        if (retry == Database::LockRetries)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(Database::LockRetryWaitMs));
    }
}

// Sets or clears a lock of one byte without waiting; false when another connection holds a conflicting one.
bool setLock(int fd, short type, qint64 offset, const QString& file)
{
    struct flock lock
    {
    };
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(offset);
    lock.l_len = 1;
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
            return true;
        if (errno == EAGAIN || errno == EACCES)
            return false;
        if (errno != EINTR)
            throw fileError(errno, file);
    }
}

// Opens a lock file of the data folder, made when it is missing; it must be a plain file. With writeError, a lock
// file that the user may only read is opened for reading (enough for shared locks), and writeError receives why
// it could not be opened for writing. Throws db::Error with the file's German fault text.
int openLockFile(const QString& file, int* writeError = nullptr)
{
    const QByteArray name = QFile::encodeName(file);
    // Never waits, whatever stands there (a pipe).
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0 && writeError && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        const int error = errno;
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        // The first reason counts for a lock file that is missing from a folder the user may only read.
        errno = error;
        if (fd >= 0)
            *writeError = error;
    }
    if (fd < 0)
        throw fileError(errno, file);
    struct stat info = {};
    const int error = ::fstat(fd, &info) != 0 ? errno : !S_ISREG(info.st_mode) ? EISDIR : 0;
    if (error != 0) {
        ::close(fd);
        throw fileError(error, file);
    }
    return fd;
}

} // namespace

QString lockFileName(const QString& table)
{
    const QByteArray name = table.toLower().toUtf8().toPercentEncoding({}, QByteArrayLiteral("."));
    return QString::fromLatin1(name) + QStringLiteral(".lck");
}

TableLocks::TableLocks(const QString& datenPath, const QString& table)
    : m_table(table), m_file(QDir(datenPath).filePath(lockFileName(table))), m_fd(openLockFile(m_file))
{
}

TableLocks::~TableLocks()
{
    // Closing the file gives back every lock of this connection on it.
    ::close(m_fd);
}

bool TableLocks::trySet(short type, qint64 offset)
{
    return setLock(m_fd, type, offset, m_file);
}

void TableLocks::acquireUse(bool exclusive)
{
    if (exclusive) {
        if (m_exclusive == 0 && !trySet(F_WRLCK, kUseByte))
            throw Error(QStringLiteral("Die Tabelle %1 wird von einem anderen Benutzer oder Programm verwendet.").arg(m_table),
                        SQLITE_BUSY);
        ++m_exclusive;
        return;
    }
    if (m_shared == 0 && m_exclusive == 0 && !withRetries([this] { return trySet(F_RDLCK, kUseByte); }))
        throw Error(QStringLiteral("Die Tabelle %1 wird von einem anderen Benutzer oder Programm exklusiv verwendet.\r\n"
                                   "Bitte versuchen Sie es später noch einmal.")
                        .arg(m_table),
                    SQLITE_BUSY);
    ++m_shared;
}

void TableLocks::releaseUse(bool exclusive)
{
    int& count = exclusive ? m_exclusive : m_shared;
    if (count > 0 && --count == 0)
        setUse();
}

void TableLocks::setUse()
{
    // Going down from exclusive to shared or to nothing never conflicts.
    if (m_exclusive == 0)
        trySet(m_shared > 0 ? F_RDLCK : F_UNLCK, kUseByte);
}

void TableLocks::lockRow(qint64 rowid)
{
    auto it = m_rows.find(rowid);
    if (it == m_rows.end()) {
        if (!withRetries([&] { return trySet(F_WRLCK, rowByte(rowid)); }))
            throw Error(QStringLiteral("Ein Datensatz der Tabelle %1 wird von einem anderen Benutzer oder Programm bearbeitet.\r\n"
                                       "Bitte versuchen Sie es später noch einmal.")
                            .arg(m_table),
                        SQLITE_BUSY);
        it = m_rows.emplace(rowid, 0).first;
    }
    ++it->second;
}

void TableLocks::unlockRow(qint64 rowid)
{
    const auto it = m_rows.find(rowid);
    if (it == m_rows.end())
        return;
    if (--it->second == 0) {
        m_rows.erase(it);
        trySet(F_UNLCK, rowByte(rowid));
    }
}

DatabaseFileLock::DatabaseFileLock(const QString& datenPath)
    : m_folder(datenPath), m_file(QDir(datenPath).filePath(QStringLiteral("tarvex.db.lck")))
{
}

DatabaseFileLock::~DatabaseFileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void DatabaseFileLock::open()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_writeError = 0;
    m_fd = openLockFile(m_file, &m_writeError);
}

bool DatabaseFileLock::set(short type)
{
    return setLock(m_fd, type, kUseByte, m_file);
}

bool DatabaseFileLock::inPlace() const
{
    struct stat held = {};
    struct stat now = {};
    return m_fd >= 0 && ::fstat(m_fd, &held) == 0 && ::stat(QFile::encodeName(m_file).constData(), &now) == 0
        && held.st_dev == now.st_dev && held.st_ino == now.st_ino;
}

void DatabaseFileLock::acquireShared()
{
    const bool taken = withRetries([this] {
        // A lock file removed or replaced since it was opened locks nothing any more.
        if (!inPlace())
            open();
        if (!swapPending(m_folder)) {
            if (!set(F_RDLCK))
                return false;
            // A restore may have been ended by force between the look and the lock.
            if (inPlace() && !swapPending(m_folder)) {
                removeAbandonedStaging(m_folder);
                return true;
            }
            set(F_UNLCK);
            return false;
        }
        // A swap waits while its restore runs, or when the restore was ended by force: then whoever takes the lock
        // exclusively first finishes it, and the others wait for that.
        if (restoreRunning())
            return false;
        if (m_writeError != 0)
            throw Error(unfinishedSwapText(m_folder, fileError(m_writeError, m_file).message()), SQLITE_CANTOPEN);
        if (!set(F_WRLCK))
            return false;
        if (!inPlace()) {
            set(F_UNLCK);
            return false;
        }
        const QString reason = finishSwap(m_folder);
        if (!reason.isEmpty()) {
            set(F_UNLCK);
            throw Error(reason, SQLITE_CANTOPEN);
        }
        removeAbandonedStaging(m_folder);
        // Changes the lock to shared without letting it go.
        set(F_RDLCK);
        return true;
    });
    if (!taken)
        throw Error(QStringLiteral("Die Daten im Ordner %1 werden gerade zurückgesichert.\r\n\r\n"
                                   "Bitte warten Sie, bis die Rücksicherung beendet ist, und versuchen Sie es dann "
                                   "noch einmal.")
                        .arg(QDir::toNativeSeparators(m_folder)),
                    SQLITE_BUSY);
}

bool DatabaseFileLock::tryExclusive()
{
    // A lock file replaced between opening and locking is opened anew (a few times, it is no race to be won).
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!inPlace())
            open();
        if (m_writeError != 0)
            throw fileError(m_writeError, m_file);
        if (!set(F_WRLCK))
            return false;
        if (inPlace())
            return true;
        set(F_UNLCK);
    }
    return false;
}

bool DatabaseFileLock::restoreRunning()
{
    struct flock lock
    {
    };
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kUseByte;
    lock.l_len = 1;
    return m_fd >= 0 && ::fcntl(m_fd, F_OFD_GETLK, &lock) == 0 && lock.l_type == F_WRLCK;
}

} // namespace db
