/*
 * Packs the databases of an open connection, version.dat and the program folder's ini files into
 * one zip archive. Schreiben does not pack the live database files: it has schnappschuss copy each
 * one into a temporary folder and packs the copies, so the connection can stay open. Database
 * errors travel as db::Error up to Schreiben, which turns them into false and a text in fehler.
 */
#include "frame/Umstellungssicherung.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/zip/Writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace Umstellungssicherung {
namespace {

struct Datenbankdatei
{
    // The name the connection knows the database by, such as "main"; the backup call needs it, not
    // the path.
    QString schema;
    QString datei;
};

// The database files behind the connection (the in-memory database has none).
QList<Datenbankdatei> datenbankdateien(db::Database& AUDaten)
{
    db::Statement s(AUDaten.handle(), QStringLiteral("SELECT name, file FROM pragma_database_list"));
    QList<Datenbankdatei> liste;
    while (s.step()) {
        // SQLite's text pointer holds only until the next step, so it is copied into a QString at
        // once. A null pointer becomes an empty string and is skipped below.
        const QString datei = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.handle(), 1)));
        if (!datei.isEmpty())
            liste.append({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.handle(), 0))), datei});
    }
    return liste;
}

// Copies one database of the connection into a new file with SQLite's online backup: one read
// transaction, so the copy is consistent even while other programs write between our statements.
void schnappschuss(db::Database& AUDaten, const QString& schema, const QString& ziel)
{
    sqlite3* kopie = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(ziel).constData(), &kopie, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it must be closed too.
        sqlite3_close_v2(kopie);
        throw db::Error(QStringLiteral("Die Datei %1 kann nicht angelegt werden.").arg(QDir::toNativeSeparators(ziel)), rc);
    }
    sqlite3_backup* sicherung = sqlite3_backup_init(kopie, "main", AUDaten.handle(), schema.toUtf8().constData());
    if (!sicherung) {
        // Text and code belong to the target connection, so they are read before it is closed.
        const QString text = QString::fromUtf8(sqlite3_errmsg(kopie));
        rc = sqlite3_errcode(kopie);
        sqlite3_close_v2(kopie);
        throw db::Error(QStringLiteral("Die Datenbank %1 kann nicht gesichert werden: %2").arg(schema, text), rc);
    }
    // Each step asks for all pages (-1). A busy or locked database is tried again after a pause:
    // with LockRetries at 3 there are up to four attempts and three waits. Any other result ends
    // the loop at once.
    for (int versuch = 0;; ++versuch) {
        rc = sqlite3_backup_step(sicherung, -1);
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || versuch >= db::Database::LockRetries)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(db::Database::LockRetryWaitMs));
    }
    // The backup must be finished before its target connection is closed; rc keeps the result of
    // the last step.
    sqlite3_backup_finish(sicherung);
    const QString text = QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close_v2(kopie);
    // Only SQLITE_DONE means that every page was copied.
    if (rc != SQLITE_DONE)
        throw db::Error(QStringLiteral("Die Datenbank %1 kann nicht gesichert werden: %2").arg(schema, text), rc);
}

} // namespace

QString Archivname(const QString& Praefix, const QDateTime& zeitpunkt)
{
    // The time goes down to the minute, so two archives with the same prefix within one minute get
    // the same name. The underscore replaces the colon, which Windows does not allow in file
    // names.
    return QStringLiteral("tarvex_") + Praefix + zeitpunkt.toString(QStringLiteral("yyyy-MM-dd_HH_mm")) + QStringLiteral(".Zip");
}

bool Schreiben(db::Database& AUDaten, const QString& Programmverzeichnis, const QString& archivPfad, QString& fehler)
{
    // The folder and the copies in it are deleted when the function returns, so the archive has to
    // be written before that.
    QTemporaryDir arbeitsordner;
    if (!arbeitsordner.isValid()) {
        fehler = QStringLiteral("Der temporäre Ordner für die Sicherung kann nicht angelegt werden.");
        return false;
    }
    archive::Writer archiv(archivPfad);
    try {
        for (const Datenbankdatei& d : datenbankdateien(AUDaten)) {
            const QString name = QFileInfo(d.datei).fileName();
            const QString kopie = arbeitsordner.filePath(name);
            schnappschuss(AUDaten, d.schema, kopie);
            archiv.addFile(kopie, name);
        }
    } catch (const db::Error& e) {
        fehler = e.message();
        return false;
    }
    const QFileInfo version(QDir(AUDaten.Directory()).filePath(QStringLiteral("version.dat")));
    // A missing version.dat is left out and does not make the backup fail.
    if (version.isFile())
        archiv.addFile(version.filePath());
    const QDir programm(Programmverzeichnis);
    // The ending is compared without regard to case, so ".Ini" counts as well, and hidden files
    // are included.
    for (const QString& name : programm.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
            archiv.addFile(programm.filePath(name));
    if (!archiv.write(archive::Writer::Mode::Create)) {
        fehler = archiv.errorText();
        return false;
    }
    return true;
}

} // namespace Umstellungssicherung
