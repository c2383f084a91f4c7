#include "platform/db/TableLocks.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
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
        if (errno != EINTR) {
            const int code = sqliteCodeOfErrno(errno);
            throw Error(fileFaultMessage(fileFaultOf(code), file), code);
        }
    }
}

} // namespace

QString lockFileName(const QString& table)
{
    return QString::fromLatin1(table.toLower().toUtf8().toPercentEncoding()) + QStringLiteral(".lck");
}

TableLocks::TableLocks(const QString& datenPath, const QString& table)
    : m_table(table), m_file(QDir(datenPath).filePath(lockFileName(table)))
{
    m_fd = ::open(QFile::encodeName(m_file).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        const int code = sqliteCodeOfErrno(errno);
        throw Error(fileFaultMessage(fileFaultOf(code), m_file), code);
    }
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
    const QByteArray name = QFile::encodeName(m_file);
    m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        m_openError = errno;
        m_fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    }
}

DatabaseFileLock::~DatabaseFileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void DatabaseFileLock::acquireShared()
{
    if (m_fd < 0)
        return;
    if (!withRetries([this] { return setLock(m_fd, F_RDLCK, kUseByte, m_file); }))
        throw Error(QStringLiteral("Die Daten im Ordner %1 werden gerade zurückgesichert.\r\n\r\n"
                                   "Bitte warten Sie, bis die Rücksicherung beendet ist, und versuchen Sie es dann "
                                   "noch einmal.")
                        .arg(QDir::toNativeSeparators(m_folder)),
                    SQLITE_BUSY);
}

bool DatabaseFileLock::tryExclusive()
{
    if (m_fd < 0) {
        const int code = sqliteCodeOfErrno(m_openError);
        throw Error(fileFaultMessage(fileFaultOf(code), m_file), code);
    }
    return setLock(m_fd, F_WRLCK, kUseByte, m_file);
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
