/*
 * Writes a zip archive with the database files behind a connection, the version file if there is
 * one, and the ini files. Each database is first copied as a snapshot into a temporary folder, and
 * the copy goes into the archive. Every failure handled here ends with false and a text for the
 * user.
 */
#include "frame/upgrade/Umstellungssicherung.h"

#include "frame/core/Datensicherung.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/zip/WorkFolder.h"
#include "platform/zip/Writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace Umstellungssicherung {
namespace {

// The database files behind the connection (the in-memory database has none).
QStringList datenbankdateien(db::Database& AUDaten)
{
    // Besides the main database this lists the attached ones too, so they are saved as well.
    db::Statement s(AUDaten.handle(), QStringLiteral("SELECT file FROM pragma_database_list"));
    QStringList liste;
    while (s.step()) {
        const QString datei = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.handle(), 0)));
        if (!datei.isEmpty())
            liste.append(datei);
    }
    return liste;
}

} // namespace

// The time is exact to the minute: two calls within one minute and with the same prefix give the
// same name.
QString Archivname(const QString& Praefix, const QDateTime& zeitpunkt)
{
    return QStringLiteral("tarvex_") + Praefix + zeitpunkt.toString(QStringLiteral("yyyy-MM-dd_HH_mm")) + QStringLiteral(".Zip");
}

bool Schreiben(db::Database& AUDaten, const QString& Programmverzeichnis, const QString& archivPfad, QString& fehler)
{
    QStringList iniDateien;
    if (!IniDateienDerSicherung(Programmverzeichnis, iniDateien, fehler))
        return false;
    // Cleared by the next upgrade backup when this one is ended by force.
    const archive::WorkFolder arbeitsordner(QDir::tempPath(), QStringLiteral("Tarvex-Umstellung-"));
    if (!arbeitsordner.isValid()) {
        fehler = QStringLiteral("Der temporäre Ordner für die Sicherung kann nicht angelegt werden.");
        return false;
    }
    // Declared after the work folder and therefore destroyed before it, so the copies outlive the
    // archive object.
    archive::Writer archiv(archivPfad);
    try {
        for (const QString& datei : datenbankdateien(AUDaten)) {
            const QString name = QFileInfo(datei).fileName();
            const QString kopie = arbeitsordner.filePath(name);
            DatenbankSchnappschuss(datei, kopie);
            // The second argument carries the original path, as the copy lies in the temporary
            // folder.
            archiv.addCopy(kopie, datei);
        }
    } catch (const db::Error& e) {
        fehler = e.message();
        return false;
    }
    const QFileInfo version(QDir(AUDaten.Directory()).filePath(QStringLiteral("version.dat")));
    // A data folder without this file is still backed up.
    if (version.isFile())
        archiv.addFile(version.filePath());
    for (const QString& datei : std::as_const(iniDateien))
        archiv.addFile(datei);
    if (!archiv.write(archive::Writer::Mode::Create)) {
        fehler = archiv.errorText();
        return false;
    }
    return true;
}

} // namespace Umstellungssicherung
