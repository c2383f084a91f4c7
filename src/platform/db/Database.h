#pragma once

#include "platform/db/Schema.h"

#include <QList>
#include <QString>

struct sqlite3;

namespace db {

class DataSet;

// The connection of one program (or one thread) to its data folder: Daten/tarvex.db with every table,
// Daten/codes.db attached read-only (home of Codes and CODESIM), and the in-memory database "Memory".
// Rollback journal, so that several workstations can share the folder; a lock is retried 15 times,
// 100 ms apart, before the German lock error is thrown.
class Database
{
public:
    static constexpr int LockRetries = 15;
    static constexpr int LockRetryWaitMs = 100;
    // Schema names of the attached databases.
    static constexpr const char* CodesSchema = "codesdb";
    static constexpr const char* MemorySchema = "Memory";

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the data folder (e.g. <program folder>/Daten). Throws db::Error when it cannot.
    void Open(const QString& datenPath);
    // Closes every data set of this database, then the connection.
    void Close();
    bool Connected() const { return m_db != nullptr; }
    QString Directory() const { return m_directory; }
    sqlite3* handle() const;

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // Whether the table exists in the data folder (what the programs ask of a table's ".dat" file).
    bool TableExists(const QString& name) const;
    // The columns and indexes as the database holds them (index names without their table prefix; the
    // primary key, which has no name of its own here, comes first with an empty name).
    QList<ColumnDef> Columns(const QString& table, Storage storage = Storage::Data) const;
    QList<IndexDef> Indexes(const QString& table, Storage storage = Storage::Data) const;
    // The schema holding a table ("main", "codesdb" or "Memory"); empty when it does not exist.
    QString SchemaOf(const QString& table, Storage storage = Storage::Data) const;

    // Runs SQL without parameters (statements of the program's own, never outside text).
    void ExecuteDirect(const QString& sql);

    // The data sets that use this database (closed with it).
    const QList<DataSet*>& DataSets() const { return m_dataSets; }

private:
    friend class DataSet;
    void attach(DataSet* ds) { m_dataSets.append(ds); }
    void detach(DataSet* ds) { m_dataSets.removeOne(ds); }

    sqlite3* m_db = nullptr;
    QString m_directory;
    bool m_codesAttached = false;
    QList<DataSet*> m_dataSets;
};

// Starts a transaction and rolls it back unless commit() was called (an exception leaves nothing behind).
class Transaction
{
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    bool m_done = false;
};

// Opens a SQLite file with the layer's session settings (functions, collation, no double-quoted strings,
// busy handler). Used by Database and by the creation of a data folder.
sqlite3* openConnection(const QString& file, bool create);

} // namespace db
