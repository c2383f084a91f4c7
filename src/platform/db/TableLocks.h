#pragma once

#include <QString>

#include <map>

namespace db {

// The locks that the programs sharing a data folder take on one table, kept in the side file
// "<table>.lck" of the data folder as open-file-description locks: they belong to one connection (two
// connections of one program exclude each other as two programs do) and vanish with the process,
// however it ends. Byte 0 stands for the use of the table (shared while a data set has it open,
// exclusive for exclusive use), byte 1 + row id for a row being edited. Within one connection the
// counts nest: the connection's own uses and row locks never exclude each other.
class TableLocks
{
public:
    TableLocks(const QString& datenPath, const QString& table);
    ~TableLocks();
    TableLocks(const TableLocks&) = delete;
    TableLocks& operator=(const TableLocks&) = delete;

    // Shared use waits the lock retries while another connection uses the table exclusively; exclusive
    // use does not wait. A refusal throws db::Error with isLocked().
    void acquireUse(bool exclusive);
    void releaseUse(bool exclusive);
    // Locks a row for editing, waiting the lock retries while another connection keeps it; a refusal
    // throws db::Error with isLocked().
    void lockRow(qint64 rowid);
    void unlockRow(qint64 rowid);

private:
    bool trySet(short type, qint64 offset);
    void setUse();

    QString m_table;
    QString m_file;
    int m_fd = -1;
    int m_shared = 0;
    int m_exclusive = 0;
    std::map<qint64, int> m_rows;
};

// Name of the lock file of a table (case ignored, never a path outside the data folder). Every character but letters,
// digits, "-", "_" and "~" is percent-encoded, so that no table's lock file is one of the data folder's other files
// (the database's lock file "tarvex.db.lck" among them).
QString lockFileName(const QString& table);

// The lock on the database file of a data folder, kept in the side file "tarvex.db.lck" as an
// open-file-description lock like the table locks. Every connection holds it shared from before it opens the
// file until it has closed it; a restore holds it exclusively while it replaces the file, so that no program
// opens the database that is about to go, and none is left working on a file that was replaced. A lock file
// that cannot be used (another user's file, a folder in its place, a data folder the user may only read) is no
// lock: both throw db::Error with its German fault text. A lock taken is always on the file that is the data
// folder's lock file at that moment.
class DatabaseFileLock
{
public:
    explicit DatabaseFileLock(const QString& datenPath);
    ~DatabaseFileLock();
    DatabaseFileLock(const DatabaseFileLock&) = delete;
    DatabaseFileLock& operator=(const DatabaseFileLock&) = delete;

    // Shared, waiting the lock retries while a restore holds it; a refusal throws db::Error with isLocked()
    // and the German text that the data are being restored. A restore that was ended by force is finished
    // first (DataSwap), under the exclusive lock, and what it left behind is removed; when it cannot be finished,
    // db::Error says why. A lock file the user may only read serves for the shared lock.
    void acquireShared();
    // Exclusive, without waiting. False when a connection or a restore holds it; restoreRunning() then tells
    // which.
    bool tryExclusive();
    bool restoreRunning();
    // Whether the lock file held is still the data folder's lock file (not removed or replaced since).
    bool inPlace() const;
    const QString& fileName() const { return m_file; }

private:
    void open();
    bool set(short type);

    QString m_folder;
    QString m_file;
    int m_fd = -1;
    int m_writeError = 0; // why the lock file could be opened for reading only
};

} // namespace db
