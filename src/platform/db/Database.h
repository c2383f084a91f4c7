#pragma once

#include "platform/db/Schema.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <utility>
#include <vector>

struct sqlite3;

namespace db {

class DataSet;
class DatabaseFileLock;
class StatementCache;
class TableLocks;

// The connection of one program (or one thread) to its data folder: Daten/tarvex.db with every table,
// Daten/codes.db attached read-only (home of Codes and CODESIM), and the in-memory database "Memory".
// Rollback journal, so that several workstations can share the folder; a lock is retried 15 times,
// 100 ms apart, before the German lock error is thrown. Tables of the data folder are also locked per
// table and per row in side files (TableLocks): a table open here is in use, a row in edit is locked
// until it is posted or cancelled, or inside a transaction until the transaction ends. While the connection
// is open it holds the data folder's database file lock shared, so that no restore replaces the file under it.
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

    // Opens the data folder (e.g. <program folder>/Daten). Throws db::Error when it cannot; with isLocked()
    // while a restore replaces the data.
    void Open(const QString& datenPath);
    // Closes every data set of this database, then the connection (a data set in edit or insert state
    // loses its change: to make room, use CloseDataSets).
    void Close();
    bool Connected() const { return m_db != nullptr; }
    // The file of the data folder could be opened for reading only (it may not be written).
    bool ReadOnly() const;
    QString Directory() const { return m_directory; }
    sqlite3* handle() const;

    // Transactions go through these calls (not through SQL text), so that the row locks taken inside one
    // are held until it ends.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // Makes room for exclusive use: closes every data set of this database. Refuses (db::Error naming the
    // table, nothing closed) while one is in edit or insert state, so that no change is dropped unseen.
    void CloseDataSets();
    // The exclusive-use test: takes an exclusive lock on each table of the list that exists, without
    // waiting, and gives it back at once. Answers the first table that another program or connection
    // uses; empty when none does. Other failures (a lock file that cannot be written) throw db::Error.
    QString TableInUse(const QStringList& tables);
    // Repairs a table: rebuilds its indexes (always when forced, otherwise when the check finds damage)
    // and checks the table with its indexes; throws db::Error when damage remains.
    void RepairTable(const QString& table, bool forceIndexRebuild = true);
    // Compacts the data file (not codes.db); fails with the lock error while another connection reads or
    // writes.
    void Optimize();

    // Whether the table exists in the data folder (what the programs ask of a table's ".dat" file).
    bool TableExists(const QString& name) const;
    // A name for an in-memory table that no other one of this connection gets: two screens alive at once
    // (a closed one is deleted later) each keep their own scratch table.
    QString NewMemoryTableName(const QString& base);
    // The columns and indexes as the database holds them (index names without their table prefix; the
    // primary key, which has no name of its own here, comes first with an empty name). An index is
    // case-insensitive when its fields use kCaseInsensitiveIndexCollation; any other collation reads as a
    // case-sensitive index, which the catalogue check then finds changed.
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
    friend class Statement;
    friend class Table;
    void attach(DataSet* ds) { m_dataSets.append(ds); }
    void detach(DataSet* ds) { m_dataSets.removeOne(ds); }
    // The locks of a table of the data folder (one lock file per table and connection).
    TableLocks& locksOf(const QString& table);
    // Gives a row lock back now, or when the open transaction ends (its change is not final before).
    void releaseRow(TableLocks& locks, qint64 rowid);
    void releaseTransactionRows();
    QStringList integrityProblems(const QString& table, const QString& schema) const;
    int m_memoryTables = 0;

    // What the database holds of a table: its columns (in order), its primary key and its indexes.
    struct TableInfo
    {
        QString name;
        bool autoIncrement = false;
        QList<ColumnDef> columns;
        QMap<int, QString> primaryKey; // by position in the key
        QList<IndexDef> indexes;       // without the primary key, by name
    };
    struct SchemaInfo
    {
        bool loaded = false;
        qint64 version = 0; // the schema's version when it was read
        QHash<QString, TableInfo> tables; // by lower-case name
    };
    QStringList schemasOf(Storage storage) const;
    const SchemaInfo& schemaInfo(const QString& schema) const;
    // The table in the schemas of the storage (schema receives the one that holds it); nullptr when none does.
    const TableInfo* tableInfo(const QString& table, Storage storage, QString* schema = nullptr) const;

    sqlite3* m_db = nullptr;
    std::unique_ptr<DatabaseFileLock> m_fileLock;
    std::shared_ptr<StatementCache> m_statements; // of m_db; statements in use keep it
    QString m_directory;
    bool m_codesAttached = false;
    QList<DataSet*> m_dataSets;
    std::map<QString, std::unique_ptr<TableLocks>> m_locks; // by lower-case table name
    std::vector<std::pair<TableLocks*, qint64>> m_transactionRows;
    mutable std::map<QString, SchemaInfo> m_schemaInfos; // by schema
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
