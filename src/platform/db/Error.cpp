/*
 * Turns numeric failure codes into a small set of file faults, and those into German sentences for
 * the user. SQLite result codes are classified directly; system error numbers are first mapped to
 * a SQLite code, so that both kinds run through the same classification. The sentence builder then
 * joins a subject naming the file to a predicate for the fault.
 */
#include "platform/db/Error.h"

#include "platform/core/RegularFile.h"

#include <QDir>

#include <sqlite3.h>

#include <cerrno>

namespace db {

Error::Error(const QString& message, int code)
    : tarvex::Error(message), m_code(code)
{
}

bool Error::isLocked() const
{
    // Extended result codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xff gives 5, which is SQLITE_BUSY.
    return (m_code & 0xff) == SQLITE_BUSY;
}

FileFault Error::fileFault() const
{
    return fileFaultOf(m_code);
}

FileFault fileFaultOf(int sqliteCode)
{
    switch (sqliteCode & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return FileFault::Damaged;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
        return FileFault::NoAccess;
    case SQLITE_FULL:
        return FileFault::DiskFull;
    case SQLITE_IOERR:
        return FileFault::DiskError;
    default:
        return FileFault::None;
    }
}

int sqliteCodeOfErrno(int errorNumber)
{
    switch (errorNumber) {
    case EACCES:
    case EPERM:
    case EROFS:
        return SQLITE_PERM;
    case ENOSPC:
    case EDQUOT:
        return SQLITE_FULL;
    // Any number not listed above is reported as a disk error, so one that deserves another
    // message needs its own case.
    default:
        return SQLITE_IOERR;
    }
}

QString fileFaultMessage(FileFault fault, const QString& file)
{
    // Both subjects stop where the verb follows, so each predicate below has to begin with it.
    const QString name = file.isEmpty() ? QStringLiteral("Die Datenbank ")
                                        : QStringLiteral("Die Datei\r\n\r\n%1\r\n\r\n").arg(QDir::toNativeSeparators(file));
    switch (fault) {
    case FileFault::Damaged:
        return name + QStringLiteral("ist beschädigt oder keine Datenbank dieses Programms und kann nicht gelesen werden.");
    case FileFault::NoAccess:
        return name + QStringLiteral("kann nicht geöffnet oder nicht geschrieben werden: Es fehlt das Recht, "
                                     "sie oder ihren Ordner zu ändern.");
    case FileFault::DiskFull:
        return name + QStringLiteral("kann nicht geschrieben werden: Der Datenträger ist voll.");
    case FileFault::DiskError:
        return name + QStringLiteral("kann nicht gelesen oder geschrieben werden: Der Datenträger meldet einen Fehler.");
    case FileFault::None:
        break;
    }
    return name + QStringLiteral("kann nicht verwendet werden.");
}

Error fileError(int errorNumber, const QString& file)
{
    // Tested first because sqliteCodeOfErrno would map it to SQLITE_IOERR and so blame the disk.
    if (errorNumber == EISDIR)
        return Error(fileFaultMessage(FileFault::None, file) + QLatin1Char(' ')
                         + tarvex::refusal(tarvex::FileFault::NotAFile).reason,
                     SQLITE_CANTOPEN);
    const int code = sqliteCodeOfErrno(errorNumber);
    return Error(fileFaultMessage(fileFaultOf(code), file), code);
}

} // namespace db
