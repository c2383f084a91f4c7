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

// Name of the lock file of a table (case ignored, never a path outside the data folder).
QString lockFileName(const QString& table);

} // namespace db
