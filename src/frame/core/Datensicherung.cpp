/*
 * Provides the building blocks of a backup: reading its settings, naming archives, listing files,
 * testing folders and making copies fit for archiving. The functions keep no state between calls;
 * the checks answer with a bool, while the two copying functions throw db::Error. The database
 * copy uses SQLite's backup interface, and a smart pointer owns each of its two connections so
 * that they close on every way out, exceptions included.
 */
#include "frame/core/Datensicherung.h"

#include "common/IniDateien.h"
#include "platform/core/RegularFile.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

QString archivName(const QString& anfang, const QString& AUNummer, bool MitDatum, const QDate& heute)
{
    QString nummer;
    for (const QChar c : AUNummer) {
        // A character outside Latin-1 becomes 0 and an umlaut lies beyond z, so both fail the test
        // below. BY-07/12 is thus kept as BY-0712, and with the date 2024-03-05 the data archive
        // is called Tarvex_BY-0712_2024-03-05_.zip.
        const char z = c.toLatin1();
        if ((z >= '0' && z <= '9') || (z >= 'A' && z <= 'Z') || (z >= 'a' && z <= 'z') || z == '-')
            nummer += c;
    }
    QString name = anfang + nummer;
    if (MitDatum)
        name += QLatin1Char('_') + heute.toString(QStringLiteral("yyyy-MM-dd"));
    return name + QStringLiteral("_.zip");
}

struct Schliessen
{
    // sqlite3_close_v2 puts off the closing while a statement or backup on the connection is
    // unfinished, instead of refusing it.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Verbindung = std::unique_ptr<sqlite3, Schliessen>;

[[noreturn]] void schnappschussFehler(const QString& Quelle, int rc)
{
    throw db::Error(QStringLiteral("Die Datenbank %1 kann nicht gesichert werden: %2")
                        .arg(QDir::toNativeSeparators(Quelle), QString::fromUtf8(sqlite3_errstr(rc))),
                    rc);
}

} // namespace

Sicherungseinstellungen SicherungseinstellungenLesen(const ini::IniFile& tarvexIni)
{
    Sicherungseinstellungen e;
    e.Pfad = tarvexIni.readString(u"Datensicherung", u"Pfad");
    e.MitDatum = tarvexIni.readString(u"Datensicherung", u"SicherungsdateiMitDatum") == QLatin1String("J");
    e.Dokumente = tarvexIni.readString(u"Datensicherung", u"Dokumente").compare(QLatin1String("J"), Qt::CaseInsensitive) == 0;
    e.Testen = tarvexIni.readString(u"Datensicherung", u"TestFileOpen", QStringLiteral("Y")) == QLatin1String("Y");
    return e;
}

QString DatenarchivName(const QString& AUNummer, bool MitDatum, const QDate& heute)
{
    return archivName(QStringLiteral("Tarvex_"), AUNummer, MitDatum, heute);
}

QString DokumentearchivName(const QString& AUNummer, bool MitDatum, const QDate& heute)
{
    return archivName(QStringLiteral("TarvexDokumente_"), AUNummer, MitDatum, heute);
}

void DateienNachEndungAuflisten(const QString& Ordner, QStringList& Liste, const QStringList& Endungen)
{
    // Without these flags entryList would leave out hidden files. On Unix, System also brings in
    // pipes and broken links, so users of the list cannot count on regular files.
    const QStringList dateien = QDir(Ordner).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : dateien) {
        if (Endungen.isEmpty()
            || std::any_of(Endungen.begin(), Endungen.end(),
                           [&name](const QString& e) { return name.endsWith(e, Qt::CaseInsensitive); }))
            Liste << name;
    }
}

bool IniDateienDerSicherung(const QString& Programmordner, QStringList& Dateien, QString& Fehler)
{
    QStringList namen;
    DateienNachEndungAuflisten(Programmordner, namen, {QStringLiteral(".ini")});
    // Exactly IniDateienJeSicherung files still pass. The check comes before anything is appended,
    // so Dateien is unchanged on failure.
    if (namen.size() > IniDateienJeSicherung) {
        Fehler = QStringLiteral("Im Programmordner %1 liegen %2 ini-Dateien. Eine Datensicherung nimmt höchstens %3 "
                                "davon auf, damit die Rücksicherung sie zurückbringen kann.\r\n\r\nBitte entfernen "
                                "Sie die ini-Dateien, die nicht zu Tarvex gehören, aus dem Programmordner.")
                     .arg(QDir::toNativeSeparators(QDir::cleanPath(Programmordner)))
                     .arg(namen.size())
                     .arg(IniDateienJeSicherung);
        return false;
    }
    for (const QString& name : std::as_const(namen))
        Dateien << QDir(Programmordner).filePath(name);
    return true;
}

QString SicherungsdatumText(const QDate& Datum)
{
    return Datum.toString(QStringLiteral("dd.MM.yyyy"));
}

void EinstellungenMitSicherungsdatum(const QString& Quelle, const QString& Ziel, const QDate& Datum)
{
    // QFile::copy does not overwrite, so a file already at Ziel has to go first.
    QFile::remove(Ziel);
    if (!QFile::copy(Quelle, Ziel))
        throw db::Error(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(QDir::toNativeSeparators(Quelle)));
    // The copy keeps the mode of a read-only original.
    QFile::setPermissions(Ziel, QFile::permissions(Ziel) | QFileDevice::WriteOwner);
    try {
        ini::IniFile(Ziel).writeString(u"Datensicherung", u"Datum", SicherungsdatumText(Datum));
    } catch (const ini::IniError& e) {
        // TFo_Zippen::zippen catches db::Error alone, so the ini error is passed on as one.
        throw db::Error(e.message());
    }
}

bool SchreibzugriffPruefen(const QString& Ordner)
{
    QTemporaryFile probe(QDir(Ordner).filePath(QStringLiteral("Tarvex_Schreibtest_XXXXXX.tmp")));
    if (!probe.open())
        return false;
    // flush pushes the four bytes out of Qt's buffer, so a failing write shows here and not
    // unnoticed at close.
    const bool geschrieben = probe.write("Test", 4) == 4 && probe.flush();
    probe.close();
    // remove stands first because && would skip it after a failed write and leave the deletion to
    // the destructor.
    return probe.remove() && geschrieben;
}

bool AufDemProgrammdatentraeger(const QString& Ordner, const QString& Programmordner)
{
    struct stat ordner = {};
    struct stat programm = {};
    // st_dev identifies the file system. If either path cannot be examined the answer is false,
    // the same as for two different disks.
    return ::stat(QFile::encodeName(Ordner).constData(), &ordner) == 0
           && ::stat(QFile::encodeName(Programmordner).constData(), &programm) == 0 && ordner.st_dev == programm.st_dev;
}

bool IstDatenbankdatei(const QString& Datei)
{
    QFile f;
    // The comparison covers 16 bytes, 15 characters and the zero; an empty or shorter file yields
    // fewer and so counts as no database.
    static constexpr char kopf[] = "SQLite format 3"; // followed by a zero byte, which sizeof counts
    // A pipe in the program folder is never waited for.
    return tarvex::openRegularFile(f, Datei, -1).ok() && f.read(sizeof kopf) == QByteArray(kopf, sizeof kopf);
}

void DatenbankSchnappschuss(const QString& Quelle, const QString& Ziel)
{
    const Verbindung quelle(db::openConnection(Quelle, false));
    sqlite3* z = nullptr;
    const int rcOeffnen = sqlite3_open_v2(QFile::encodeName(Ziel).constData(), &z,
                                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // sqlite3_open_v2 usually hands back a connection even when it fails, so z gets its owner
    // before the result is tested.
    const Verbindung ziel(z);
    if (rcOeffnen != SQLITE_OK)
        throw db::Error(QStringLiteral("Die Datei %1 kann nicht angelegt werden.").arg(QDir::toNativeSeparators(Ziel)),
                        rcOeffnen);
    sqlite3_backup* sicherung = sqlite3_backup_init(ziel.get(), "main", quelle.get(), "main");
    // sqlite3_backup_init leaves its error in the target connection, which is why ziel and not
    // quelle is asked for the code.
    if (!sicherung)
        schnappschussFehler(Quelle, sqlite3_errcode(ziel.get()));
    // All pages in one step: the copy is made under one read lock, never from a half-written state.
    int rc = SQLITE_OK;
    for (int versuch = 0;; ++versuch) {
        rc = sqlite3_backup_step(sicherung, -1);
        // Busy and locked are passing states after which the step may be repeated; anything else,
        // success included, ends the loop. versuch starts at 0, so a LockRetries of 3 would allow
        // four steps: the first try and three repeats.
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || versuch >= db::Database::LockRetries)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(db::Database::LockRetryWaitMs));
    }
    // Frees the backup object and has to come before the throw below. The finished copy is marked
    // by SQLITE_DONE; SQLITE_OK from a step would mean that pages remain.
    sqlite3_backup_finish(sicherung);
    if (rc != SQLITE_DONE)
        schnappschussFehler(Quelle, rc);
}
