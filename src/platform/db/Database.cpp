#include "platform/db/Database.h"

#include "platform/db/DataSet.h"
#include "platform/db/Error.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/Statement.h"
#include "platform/db/StatementCache.h"
#include "platform/db/Table.h"
#include "platform/db/TableLocks.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <thread>

namespace db {
namespace {

int busyHandler(void*, int count)
{
    if (count >= Database::LockRetries)
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(Database::LockRetryWaitMs));
    return 1;
}

void check(sqlite3* db, int rc)
{
    if (rc != SQLITE_OK)
        throwSqliteError(db, rc);
}

} // namespace

sqlite3* openConnection(const QString& file, bool create)
{
    sqlite3* db = nullptr;
    // One connection per thread (each program and the background update check open their own).
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString engine = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        if (const FileFault fault = fileFaultOf(rc); fault != FileFault::None)
            throw Error(fileFaultMessage(fault, file), rc);
        throw Error(QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden: %2").arg(QDir::toNativeSeparators(file), engine), rc);
    }
    try {
        sqlite3_extended_result_codes(db, 1);
        check(db, sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr));
        check(db, sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr));
        check(db, sqlite3_busy_handler(db, busyHandler, nullptr));
        registerSqlFunctions(db);
        // 64 MB of page cache (used as the data grows): the inspection records of twenty years and their list
        // order stay in memory, so that a filter over all of them reads no page from the file again.
        check(db, sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA cache_size=-65536;",
                               nullptr, nullptr, nullptr));
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    return db;
}

Database::Database() = default;

Database::~Database()
{
    Close();
}

sqlite3* Database::handle() const
{
    if (!m_db)
        throw Error(QStringLiteral("Die Datenbank ist nicht geöffnet."));
    return m_db;
}

void Database::Open(const QString& datenPath)
{
    Close();
    const QString file = QDir(datenPath).filePath(QStringLiteral("tarvex.db"));
    if (!QFileInfo::exists(file))
        throw Error(QStringLiteral("Im Datenverzeichnis %1 wurde keine Datenbank gefunden.").arg(QDir::toNativeSeparators(datenPath)));
    // Held before the file is opened and until it is closed: a restore never replaces it under this connection.
    auto fileLock = std::make_unique<DatabaseFileLock>(datenPath);
    fileLock->acquireShared();
    m_db = openConnection(file, false);
    m_fileLock = std::move(fileLock);
    try {
        const QString codes = QDir(datenPath).filePath(QStringLiteral("codes.db"));
        if (QFileInfo::exists(codes)) {
            Statement attach(m_db, QStringLiteral("ATTACH ? AS ") + quoteIdentifier(QLatin1String(CodesSchema)));
            attach.bind(1, QUrl::fromLocalFile(QFileInfo(codes).absoluteFilePath()).toString(QUrl::FullyEncoded)
                               + QStringLiteral("?mode=ro"));
            attach.execute();
            m_codesAttached = true;
        }
        ExecuteDirect(QStringLiteral("ATTACH ':memory:' AS ") + quoteIdentifier(QLatin1String(MemorySchema)));
        m_statements = std::make_shared<StatementCache>(m_db);
    } catch (...) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        m_fileLock.reset();
        m_codesAttached = false;
        throw;
    }
    m_directory = datenPath;
}

bool Database::ReadOnly() const
{
    return sqlite3_db_readonly(handle(), "main") == 1;
}

void Database::Close()
{
    if (!m_db)
        return;
    for (DataSet* ds : QList<DataSet*>(m_dataSets))
        ds->Close();
    // A statement still in use keeps the connection until it goes (it is finalized then), so an open
    // transaction is rolled back here and not only then; after it the row locks are given back.
    if (InTransaction())
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_statements->close();
    m_statements.reset();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_fileLock.reset();
    m_transactionRows.clear();
    m_locks.clear();
    m_codesAttached = false;
    m_directory.clear();
    m_schemaInfos.clear();
}

void Database::CloseDataSets()
{
    for (const DataSet* ds : m_dataSets) {
        if (ds->State() != DataSetState::Edit && ds->State() != DataSetState::Insert)
            continue;
        const auto* table = dynamic_cast<const Table*>(ds);
        throw Error(QStringLiteral("Die Daten der Tabelle %1 werden gerade bearbeitet.\r\n"
                                   "Bitte speichern oder verwerfen Sie die Änderungen zuerst.")
                        .arg(table ? table->TableName() : QString()));
    }
    for (DataSet* ds : QList<DataSet*>(m_dataSets))
        ds->Close();
}

TableLocks& Database::locksOf(const QString& table)
{
    handle();
    std::unique_ptr<TableLocks>& locks = m_locks[table.toLower()];
    if (!locks)
        locks = std::make_unique<TableLocks>(m_directory, table);
    return *locks;
}

void Database::releaseRow(TableLocks& locks, qint64 rowid)
{
    if (InTransaction())
        m_transactionRows.emplace_back(&locks, rowid);
    else
        locks.unlockRow(rowid);
}

void Database::releaseTransactionRows()
{
    for (const auto& [locks, rowid] : m_transactionRows)
        locks->unlockRow(rowid);
    m_transactionRows.clear();
}

QString Database::TableInUse(const QStringList& tables)
{
    for (const QString& name : tables) {
        if (!TableExists(name))
            continue;
        TableLocks& locks = locksOf(name);
        try {
            locks.acquireUse(true);
        } catch (const Error& e) {
            if (e.isLocked())
                return name;
            throw;
        }
        locks.releaseUse(true);
    }
    return QString();
}

QStringList Database::integrityProblems(const QString& table, const QString& schema) const
{
    Statement check(handle(), QStringLiteral("SELECT * FROM pragma_integrity_check(?, ?)"));
    check.bind(1, table);
    check.bind(2, schema);
    QStringList problems;
    try {
        while (check.step())
            problems << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check.handle(), 0)));
    } catch (const Error& e) {
        // Damage that stops the check itself.
        if ((e.code() & 0xff) != SQLITE_CORRUPT)
            throw;
        problems << e.message();
    }
    if (problems == QStringList{QStringLiteral("ok")})
        problems.clear();
    return problems;
}

void Database::RepairTable(const QString& table, bool forceIndexRebuild)
{
    const QString schema = SchemaOf(table, Storage::Data);
    if (schema.isEmpty())
        throw Error(QStringLiteral("Die Tabelle %1 existiert nicht.").arg(table));
    if (!forceIndexRebuild && integrityProblems(table, schema).isEmpty())
        return;
    // A repair that does not make the table sound is taken back: a damaged file is never changed.
    ExecuteDirect(QStringLiteral("SAVEPOINT reparatur"));
    QStringList problems;
    try {
        ExecuteDirect(QStringLiteral("REINDEX %1.%2").arg(quoteIdentifier(schema), quoteIdentifier(table)));
        problems = integrityProblems(table, schema);
    } catch (const Error&) {
        ExecuteDirect(QStringLiteral("ROLLBACK TO reparatur; RELEASE reparatur"));
        throw;
    }
    if (!problems.isEmpty()) {
        ExecuteDirect(QStringLiteral("ROLLBACK TO reparatur; RELEASE reparatur"));
        throw Error(QStringLiteral("Die Tabelle %1 ist beschädigt und kann nicht repariert werden.\r\n\r\n%2")
                        .arg(table, fileFaultMessage(FileFault::Damaged, QString::fromUtf8(sqlite3_db_filename(m_db, "main")))),
                    SQLITE_CORRUPT);
    }
    ExecuteDirect(QStringLiteral("RELEASE reparatur"));
}

void Database::Optimize()
{
    ExecuteDirect(QStringLiteral("VACUUM \"main\""));
}

void Database::StartTransaction()
{
    if (InTransaction())
        throw Error(QStringLiteral("Es ist bereits eine Transaktion aktiv."));
    Statement(*this, QStringLiteral("BEGIN IMMEDIATE")).execute();
}

void Database::Commit()
{
    if (!InTransaction())
        throw Error(QStringLiteral("Es ist keine Transaktion aktiv."));
    Statement(*this, QStringLiteral("COMMIT")).execute();
    releaseTransactionRows();
}

void Database::Rollback()
{
    if (InTransaction())
        Statement(*this, QStringLiteral("ROLLBACK")).execute();
    releaseTransactionRows();
}

bool Database::InTransaction() const
{
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

void Database::ExecuteDirect(const QString& sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(handle(), sql.toUtf8().constData(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        throwSqliteError(m_db, rc);
}

QStringList Database::schemasOf(Storage storage) const
{
    if (storage == Storage::Memory)
        return {QLatin1String(MemorySchema)};
    QStringList schemas{QStringLiteral("main")};
    if (m_codesAttached)
        schemas << QLatin1String(CodesSchema);
    return schemas;
}

namespace {

QString text(sqlite3_stmt* s, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column)));
}

} // namespace

const Database::SchemaInfo& Database::schemaInfo(const QString& schema) const
{
    // Read in two statements and kept until the schema changes (here or in another connection), since every
    // opening of a table and every check of the structure asks for it.
    SchemaInfo& info = m_schemaInfos[schema];
    Statement version(handle(), QStringLiteral("PRAGMA %1.schema_version").arg(quoteIdentifier(schema)));
    version.step();
    const qint64 stand = sqlite3_column_int64(version.handle(), 0);
    if (info.loaded && info.version == stand)
        return info;
    info = SchemaInfo();

    Statement tables(handle(), QStringLiteral("SELECT m.name, m.sql, p.name, p.type, p.dflt_value, p.pk "
                                              "FROM %1.sqlite_master AS m JOIN pragma_table_info(m.name, ?) AS p "
                                              "WHERE m.type = 'table' ORDER BY m.name, p.cid")
                                   .arg(quoteIdentifier(schema)));
    tables.bind(1, schema);
    while (tables.step()) {
        sqlite3_stmt* h = tables.handle();
        TableInfo& t = info.tables[text(h, 0).toLower()];
        if (t.name.isEmpty()) {
            t.name = text(h, 0);
            t.autoIncrement = text(h, 1).contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
        }
        ColumnDef c;
        c.name = text(h, 2);
        c.type = fieldTypeFromSql(text(h, 3), &c.size);
        if (sqlite3_column_type(h, 4) != SQLITE_NULL) {
            QString d = text(h, 4);
            if (d.startsWith(QLatin1Char('\'')))
                c.defaultValue = d.mid(1, d.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
            else if (c.type == FieldType::Boolean)
                c.defaultValue = d.toInt() != 0;
            else
                c.defaultValue = d.toLongLong();
        }
        const int pk = sqlite3_column_int(h, 5);
        if (t.autoIncrement && pk == 1 && c.type == FieldType::Integer)
            c.type = FieldType::AutoInc;
        if (pk > 0)
            t.primaryKey.insert(pk, c.name);
        t.columns << c;
    }

    // CROSS JOIN keeps the order of the loops: the planner would otherwise list each table's indexes once per
    // row of the schema table.
    Statement indexes(handle(), QStringLiteral("SELECT m.name, l.name, l.\"unique\", l.partial, "
                                               "CASE WHEN l.partial OR x.cid = -2 THEN (SELECT i.sql FROM %1.sqlite_master AS i "
                                               "WHERE i.type = 'index' AND i.name = l.name) END, x.name, x.\"desc\", x.coll, "
                                               "x.cid "
                                               "FROM %1.sqlite_master AS m CROSS JOIN pragma_index_list(m.name, ?) AS l "
                                               "CROSS JOIN pragma_index_xinfo(l.name, ?) AS x "
                                               "WHERE m.type = 'table' AND l.origin = 'c' AND x.key = 1 "
                                               "ORDER BY m.name, l.name, x.seqno")
                                    .arg(quoteIdentifier(schema)));
    indexes.bind(1, schema);
    indexes.bind(2, schema);
    QString vorher;
    while (indexes.step()) {
        sqlite3_stmt* h = indexes.handle();
        TableInfo& t = info.tables[text(h, 0).toLower()];
        const QString physical = text(h, 1);
        if (physical != vorher) {
            vorher = physical;
            IndexDef idx;
            const QString prefix = t.name + QLatin1Char('_');
            idx.name = physical.startsWith(prefix, Qt::CaseInsensitive) ? physical.mid(prefix.size()) : physical;
            idx.unique = sqlite3_column_int(h, 2) != 0;
            if (sqlite3_column_int(h, 3) != 0) {
                // The condition as it was written, after the list of fields.
                const QString sql = text(h, 4);
                const qsizetype wo = sql.indexOf(QLatin1String(") WHERE "), 0, Qt::CaseInsensitive);
                idx.condition = wo < 0 ? sql : sql.mid(wo + 8).trimmed();
            }
            idx.descending = true;
            idx.caseInsensitive = true;
            t.indexes << idx;
        }
        IndexDef& idx = t.indexes.last();
        if (sqlite3_column_int(h, 8) == -2)
            idx.expression = indexExpressionOf(text(h, 4));
        else
            idx.fields << text(h, 5);
        idx.descending = idx.descending && sqlite3_column_int(h, 6) != 0;
        idx.caseInsensitive = idx.caseInsensitive
            && qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(h, 7)), kCaseInsensitiveIndexCollation) == 0;
    }
    info.version = stand;
    info.loaded = true;
    return info;
}

const Database::TableInfo* Database::tableInfo(const QString& table, Storage storage, QString* schema) const
{
    for (const QString& s : schemasOf(storage)) {
        const SchemaInfo& info = schemaInfo(s);
        const auto it = info.tables.constFind(table.toLower());
        if (it != info.tables.constEnd()) {
            if (schema)
                *schema = s;
            return &it.value();
        }
    }
    return nullptr;
}

QString Database::SchemaOf(const QString& table, Storage storage) const
{
    QString schema;
    tableInfo(table, storage, &schema);
    return schema;
}

bool Database::TableExists(const QString& name) const
{
    return !SchemaOf(name, Storage::Data).isEmpty();
}

QString Database::NewMemoryTableName(const QString& base)
{
    return base + QString::number(++m_memoryTables);
}

QList<ColumnDef> Database::Columns(const QString& table, Storage storage) const
{
    const TableInfo* info = tableInfo(table, storage);
    if (!info)
        throw Error(QStringLiteral("Die Tabelle %1 existiert nicht.").arg(table));
    return info->columns;
}

QList<IndexDef> Database::Indexes(const QString& table, Storage storage) const
{
    const TableInfo* info = tableInfo(table, storage);
    if (!info)
        throw Error(QStringLiteral("Die Tabelle %1 existiert nicht.").arg(table));
    QList<IndexDef> result;
    if (!info->primaryKey.isEmpty()) {
        IndexDef primary;
        primary.primary = true;
        primary.unique = true;
        primary.fields = info->primaryKey.values();
        result << primary;
    }
    return result << info->indexes;
}

Transaction::Transaction(Database& db) : m_db(db)
{
    m_db.StartTransaction();
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            m_db.Rollback();
        } catch (const Error&) {
            // The connection rolls the transaction back itself when it closes.
        }
    }
}

void Transaction::commit()
{
    m_db.Commit();
    m_done = true;
}

} // namespace db
