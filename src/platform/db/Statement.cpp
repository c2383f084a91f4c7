/*
 * Wraps one prepared SQLite statement from its SQL text through binding and stepping to its
 * release. A statement made from a raw handle is finalized at the end; one made from a Database is
 * borrowed from that database's statement cache and handed back. Parameters are bound first, then
 * step() moves from row to row or execute() runs to the end, and reset() makes the statement ready
 * for new values. SQLite failures while preparing, binding or stepping leave through
 * throwSqliteError().
 */
#include "platform/db/Statement.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/StatementCache.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <sqlite3.h>

#include <utility>

namespace db {

// Never returns; step() relies on this and has no return value after its call.
void throwSqliteError(sqlite3* db, int rc)
{
    // The low byte is the primary code, so extended forms count too: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xff is 5, SQLITE_BUSY.
    if ((rc & 0xff) == SQLITE_BUSY)
        throw Error(QStringLiteral("Die Daten sind von einem anderen Benutzer oder Programm gesperrt.\r\n"
                                   "Bitte versuchen Sie es später noch einmal."),
                    rc);
    if (const FileFault fault = fileFaultOf(rc); fault != FileFault::None) {
        const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
        throw Error(fileFaultMessage(fault, file ? QString::fromUtf8(file) : QString()), rc);
    }
    // Without a connection only the general text for the code can be had.
    const QString engine = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    throw Error(QStringLiteral("Datenbankfehler: ") + engine, rc);
}

QString isoDate(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QString isoTime(const QTime& t)
{
    // Milliseconds are written only when there are some: 08:15:00 stays "08:15:00", a quarter of a
    // second more gives "08:15:00.250".
    return t.toString(t.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
}

QString isoDateTime(const QDateTime& dt)
{
    return isoDate(dt.date()) + QLatin1Char(' ') + isoTime(dt.time());
}

namespace {

sqlite3_stmt* prepare(sqlite3* db, const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    sqlite3_stmt* stmt = nullptr;
    // The persistent flag tells SQLite that the statement will be kept and used many times. On an
    // error it leaves stmt null, so there is nothing to free before the throw.
    const int rc = sqlite3_prepare_v3(db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    if (rc != SQLITE_OK)
        throwSqliteError(db, rc);
    // SQLite reports success without a statement for a text that is empty or holds only comments.
    if (!stmt)
        throw Error(QStringLiteral("Die Abfrage enthält keine Anweisung."));
    // SQLite compiles just the first statement and points tail at the rest. Only blanks, line ends
    // and semicolons may follow; even a comment there is refused.
    for (; tail && *tail; ++tail) {
        if (*tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n' && *tail != ';') {
            // No Statement owns the handle yet, so it has to be freed here before the throw.
            sqlite3_finalize(stmt);
            throw Error(QStringLiteral("Eine Abfrage darf nur eine Anweisung enthalten."));
        }
    }
    return stmt;
}

} // namespace

Statement::Statement(sqlite3* db, const QString& sql) : m_db(db), m_stmt(prepare(db, sql))
{
}

Statement::Statement(const Database& db, const QString& sql) : m_db(db.handle()), m_cache(db.m_statements), m_sql(sql)
{
    // A cached statement saves compiling the text again. m_sql is kept because the statement goes
    // back to the cache under it.
    m_stmt = m_cache->take(sql);
    if (!m_stmt)
        m_stmt = prepare(m_db, sql);
}

Statement::~Statement()
{
    release();
}

// Both members are cleared at the end, so a second call does nothing: finalizing a null statement
// has no effect.
void Statement::release()
{
    if (m_stmt && m_cache)
        m_cache->giveBack(m_sql, m_stmt);
    else
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_cache.reset();
}

// The source is left without a statement, so its destructor neither finalizes nor gives back what
// now belongs here.
Statement::Statement(Statement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr))
    , m_stmt(std::exchange(other.m_stmt, nullptr))
    , m_cache(std::move(other.m_cache))
    , m_sql(std::move(other.m_sql))
{
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    // Moving onto itself would otherwise release the very statement that is to be kept.
    if (this != &other) {
        release();
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_cache = std::move(other.m_cache);
        m_sql = std::move(other.m_sql);
    }
    return *this;
}

// index counts from 1, as SQLite does. Text and blobs are copied by SQLite, since the converted
// bytes end with this call.
void Statement::bind(int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    auto bindText = [&](const QString& s) {
        const QByteArray u = s.toUtf8();
        return sqlite3_bind_text(m_stmt, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    };
    switch (value.typeId()) {
    // A variant without a type binds NULL. A null QString still has its type and binds an empty
    // text instead.
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        rc = sqlite3_bind_null(m_stmt, index);
        break;
    case QMetaType::Bool:
        rc = sqlite3_bind_int(m_stmt, index, value.toBool() ? 1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        rc = sqlite3_bind_blob(m_stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QDate:
        // An invalid date, time or date-time becomes NULL, so no empty text gets into the column.
        rc = value.toDate().isValid() ? bindText(isoDate(value.toDate())) : sqlite3_bind_null(m_stmt, index);
        break;
    case QMetaType::QTime:
        rc = value.toTime().isValid() ? bindText(isoTime(value.toTime())) : sqlite3_bind_null(m_stmt, index);
        break;
    case QMetaType::QDateTime:
        rc = value.toDateTime().isValid() ? bindText(isoDateTime(value.toDateTime())) : sqlite3_bind_null(m_stmt, index);
        break;
    default:
        rc = bindText(value.toString());
        break;
    }
    if (rc != SQLITE_OK)
        throwSqliteError(m_db, rc);
}

void Statement::bindAll(const QVariantList& values)
{
    // The list counts from 0 and parameters from 1, so the first value goes to parameter 1.
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values[i]);
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Ends the failed run but keeps the bindings; execute() clears those on its way out.
    sqlite3_reset(m_stmt);
    throwSqliteError(m_db, rc);
}

// Rows are passed over unread. The bindings are cleared after success and failure alike, so values
// must be bound again before the next run.
void Statement::execute()
{
    try {
        while (step()) {
        }
    } catch (...) {
        reset();
        throw;
    }
    reset();
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    // sqlite3_reset() alone keeps the old values; after this step each parameter is NULL until it
    // is bound again.
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

// Only a result that comes straight from a table column has a declared type. For an expression
// such as count(*) the text is empty, which fieldTypeFromSql() reads as String without width.
QString Statement::columnDeclType(int column) const
{
    return QString::fromUtf8(sqlite3_column_decltype(m_stmt, column));
}

int Statement::parameterCount() const
{
    return sqlite3_bind_parameter_count(m_stmt);
}

QString Statement::parameterName(int index) const
{
    const char* n = sqlite3_bind_parameter_name(m_stmt, index);
    // Skips the leading sign, so ":Name" answers "Name". A plain "?" has no name and gives an
    // empty text.
    return n ? QString::fromUtf8(n + 1) : QString();
}

} // namespace db
