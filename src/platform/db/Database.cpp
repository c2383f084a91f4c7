#include "platform/db/Database.h"

#include "platform/db/DataSet.h"
#include "platform/db/Error.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/Statement.h"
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
        check(db, sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA cache_size=-16384;",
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
    m_db = openConnection(file, false);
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
    } catch (...) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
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
    // The connection rolls back an open transaction; only then are its row locks given back.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_transactionRows.clear();
    m_locks.clear();
    m_codesAttached = false;
    m_directory.clear();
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
    ExecuteDirect(QStringLiteral("BEGIN IMMEDIATE"));
}

void Database::Commit()
{
    if (!InTransaction())
        throw Error(QStringLiteral("Es ist keine Transaktion aktiv."));
    ExecuteDirect(QStringLiteral("COMMIT"));
    releaseTransactionRows();
}

void Database::Rollback()
{
    if (InTransaction())
        ExecuteDirect(QStringLiteral("ROLLBACK"));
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

QString Database::SchemaOf(const QString& table, Storage storage) const
{
    QStringList schemas;
    if (storage == Storage::Memory) {
        schemas << QLatin1String(MemorySchema);
    } else {
        schemas << QStringLiteral("main");
        if (m_codesAttached)
            schemas << QLatin1String(CodesSchema);
    }
    for (const QString& schema : schemas) {
        Statement s(handle(), QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE")
                                  .arg(quoteIdentifier(schema)));
        s.bind(1, table);
        if (s.step())
            return schema;
    }
    return QString();
}

bool Database::TableExists(const QString& name) const
{
    return !SchemaOf(name, Storage::Data).isEmpty();
}

QList<ColumnDef> Database::Columns(const QString& table, Storage storage) const
{
    const QString schema = SchemaOf(table, storage);
    if (schema.isEmpty())
        throw Error(QStringLiteral("Die Tabelle %1 existiert nicht.").arg(table));
    Statement sqlText(handle(), QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE")
                                    .arg(quoteIdentifier(schema)));
    sqlText.bind(1, table);
    const bool autoIncrement = sqlText.step()
        && QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sqlText.handle(), 0)))
               .contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);

    Statement info(handle(), QStringLiteral("SELECT name, type, dflt_value, pk FROM pragma_table_info(?, ?)"));
    info.bind(1, table);
    info.bind(2, schema);
    QList<ColumnDef> columns;
    while (info.step()) {
        sqlite3_stmt* h = info.handle();
        ColumnDef c;
        c.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(h, 0)));
        c.type = fieldTypeFromSql(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(h, 1))), &c.size);
        if (sqlite3_column_type(h, 2) != SQLITE_NULL) {
            QString d = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(h, 2)));
            if (d.startsWith(QLatin1Char('\'')))
                c.defaultValue = d.mid(1, d.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
            else if (c.type == FieldType::Boolean)
                c.defaultValue = d.toInt() != 0;
            else
                c.defaultValue = d.toLongLong();
        }
        if (autoIncrement && sqlite3_column_int(h, 3) == 1 && c.type == FieldType::Integer)
            c.type = FieldType::AutoInc;
        columns << c;
    }
    return columns;
}

QList<IndexDef> Database::Indexes(const QString& table, Storage storage) const
{
    const QString schema = SchemaOf(table, storage);
    if (schema.isEmpty())
        throw Error(QStringLiteral("Die Tabelle %1 existiert nicht.").arg(table));
    Statement list(handle(), QStringLiteral("SELECT l.name, l.\"unique\", m.tbl_name FROM pragma_index_list(?, ?) AS l "
                                            "JOIN %1.sqlite_master AS m ON m.type = 'index' AND m.name = l.name "
                                            "WHERE l.origin = 'c' ORDER BY l.name")
                                 .arg(quoteIdentifier(schema)));
    list.bind(1, table);
    list.bind(2, schema);
    QList<IndexDef> result;
    Statement key(handle(), QStringLiteral("SELECT name FROM pragma_table_info(?, ?) WHERE pk > 0 ORDER BY pk"));
    key.bind(1, table);
    key.bind(2, schema);
    IndexDef primary;
    primary.primary = true;
    primary.unique = true;
    while (key.step())
        primary.fields << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(key.handle(), 0)));
    if (!primary.fields.isEmpty())
        result << primary;
    while (list.step()) {
        sqlite3_stmt* h = list.handle();
        const QString physical = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(h, 0)));
        const QString tableName = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(h, 2)));
        IndexDef idx;
        const QString prefix = tableName + QLatin1Char('_');
        idx.name = physical.startsWith(prefix, Qt::CaseInsensitive) ? physical.mid(prefix.size()) : physical;
        idx.unique = sqlite3_column_int(h, 1) != 0;
        Statement cols(handle(), QStringLiteral("SELECT name, \"desc\", coll FROM pragma_index_xinfo(?, ?) WHERE key = 1 ORDER BY seqno"));
        cols.bind(1, physical);
        cols.bind(2, schema);
        bool allDescending = true;
        bool allCaseInsensitive = true;
        while (cols.step()) {
            sqlite3_stmt* c = cols.handle();
            idx.fields << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(c, 0)));
            allDescending = allDescending && sqlite3_column_int(c, 1) != 0;
            allCaseInsensitive = allCaseInsensitive
                && qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(c, 2)), kCaseInsensitiveIndexCollation) == 0;
        }
        idx.descending = !idx.fields.isEmpty() && allDescending;
        idx.caseInsensitive = !idx.fields.isEmpty() && allCaseInsensitive;
        result << idx;
    }
    return result;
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
