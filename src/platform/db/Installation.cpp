/*
 * Builds the two databases and the version file beside their final places and then renames them.
 * Both databases are written over one connection, the second attached to the first, so a single
 * transaction covers tables, indexes and scripts. Tables come before the scripts because the
 * scripts may fill them. Errors travel as exceptions: the connection is closed on the way out, and
 * the caller then deletes the temporary files.
 */
#include "platform/db/Installation.h"

#include "platform/db/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace db {
namespace {

const char* const kNewSuffix = ".neu";

// sqlite3_exec runs all statements of the text up to the first that fails, so a whole script fits
// in one call. Its message is freed unread; the error is raised from the connection and rc.
void execute(sqlite3* db, const QByteArray& sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        throwSqliteError(db, rc);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(QDir::toNativeSeparators(path)));
    return f.readAll();
}

void fillDatabases(const QString& tarvexFile, const QString& codesFile, const QString& installSqlPath)
{
    sqlite3* db = openConnection(tarvexFile, true);
    try {
        // The file name can be bound, but a schema name cannot, so that one is quoted into the
        // text.
        Statement attach(db, QStringLiteral("ATTACH ? AS ") + quoteIdentifier(QLatin1String(Database::CodesSchema)));
        attach.bind(1, codesFile);
        attach.execute();
        execute(db, "BEGIN");
        for (const TableDef& t : Catalogue::Tabellen()) {
            const QString schema = t.inCodes ? QLatin1String(Database::CodesSchema) : QStringLiteral("main");
            execute(db, createTableSql(t, t.name, schema).toUtf8());
            for (const IndexDef& i : t.indexes)
                if (!i.primary)
                    execute(db, createIndexSql(i, t.name, schema).toUtf8());
        }
        const QDir sqlDir(installSqlPath);
        // The scripts run inside the transaction begun above. SQLite does not nest transactions,
        // so a script with its own BEGIN fails.
        for (const QString& name : sqlDir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            try {
                execute(db, readFile(sqlDir.filePath(name)));
            } catch (const Error& e) {
                throw Error(QStringLiteral("Fehler in %1: %2").arg(name, e.message()), e.code());
            }
        }
        execute(db, "COMMIT");
    } catch (...) {
        // No ROLLBACK is needed: closing the connection drops the open transaction. The attach
        // statement is already destroyed here, as it lives inside the try block.
        sqlite3_close_v2(db);
        throw;
    }
    sqlite3_close_v2(db);
}

// QFile::rename does not overwrite, so an existing target stays as it is and is reported as an
// error.
void replaceFile(const QString& from, const QString& to)
{
    if (!QFile::rename(from, to))
        throw Error(QStringLiteral("Die Datei %1 kann nicht angelegt werden.").arg(QDir::toNativeSeparators(to)));
}

} // namespace

void createDataFolder(const QString& datenPath, const QString& installSqlPath)
{
    const QDir daten(datenPath);
    if (!QDir().mkpath(datenPath))
        throw Error(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(QDir::toNativeSeparators(datenPath)));
    const QString tarvex = daten.filePath(QStringLiteral("tarvex.db"));
    const QString codes = daten.filePath(QStringLiteral("codes.db"));
    const QString version = daten.filePath(QStringLiteral("version.dat"));
    if (QFileInfo::exists(tarvex) || QFileInfo::exists(codes))
        throw Error(QStringLiteral("Der Ordner %1 enthält bereits eine Datenbank.").arg(QDir::toNativeSeparators(datenPath)));
    // Read before anything is built, so an unreadable version file ends the call early.
    const QByteArray versionText = readFile(QDir(installSqlPath).filePath(QStringLiteral("version.dat")));

    const QString newTarvex = tarvex + QLatin1String(kNewSuffix);
    const QString newCodes = codes + QLatin1String(kNewSuffix);
    const QString newVersion = version + QLatin1String(kNewSuffix);
    // An interrupted run may have left these. A leftover journal must go too, since SQLite could
    // play it back into the new database of that name.
    for (const QString& f : {newTarvex, newCodes, newVersion, newTarvex + QStringLiteral("-journal"),
                             newCodes + QStringLiteral("-journal")})
        QFile::remove(f);
    try {
        fillDatabases(newTarvex, newCodes, installSqlPath);
        QFile v(newVersion);
        // The flush brings buffered bytes to the file here, so a full disk shows up before the
        // renaming.
        if (!v.open(QIODevice::WriteOnly) || v.write(versionText) != versionText.size() || !v.flush())
            throw Error(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(QDir::toNativeSeparators(newVersion)));
        v.close();
        replaceFile(newCodes, codes);
        replaceFile(newVersion, version);
        replaceFile(newTarvex, tarvex);
    } catch (...) {
        // Names already renamed or not yet created are simply not found.
        for (const QString& f : {newTarvex, newCodes, newVersion})
            QFile::remove(f);
        throw;
    }
}

} // namespace db
