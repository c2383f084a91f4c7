/*
 * Guides the user through the backup that precedes an upgrade. DatensicherungErstellen asks for
 * the folder and leaves the steps to sichern, whose Ausgang tells whether a general failure
 * message must follow. The steps go from cheap tests to the writing itself, so that an obstacle
 * shows up before an archive is begun.
 */
#include "frame/DatensicherungErstellen.h"

#include "frame/backup/Sicherungsrahmen.h"
#include "frame/upgrade/DatenbankUpgradeUmgebung.h"
#include "frame/upgrade/Umstellungssicherung.h"
#include "platform/core/Clock.h"
#include "platform/core/Meldungen.h"
#include "platform/db/Error.h"
#include "platform/ui/AskOverwrite.h"
#include "platform/ui/VerzeichnisAuswaehlen.h"
#include "platform/ui/WaitCursor.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryFile>

namespace {

enum class Ausgang {
    Gesichert,
    Fehlgeschlagen, // followed by the general failure message
    Abgebrochen     // the step has said all there is to say
};

// A file that only this test uses, so that no file of the user's is touched.
bool schreibbar(const QString& Pfad)
{
    // Really creating a file tests the folder more reliably than its permission flags. Qt replaces
    // the XXXXXX with a unique part and deletes the file when probe goes out of scope.
    QTemporaryFile probe(QDir(Pfad).filePath(QStringLiteral("tarvex_schreibtest_XXXXXX.tmp")));
    return probe.open();
}

Ausgang sichern(const QString& Praefix, const QString& Pfad, const DatenbankUpgradeUmgebung& umgebung)
{
    // True means that the tables are in use elsewhere, which rules out the backup.
    if (umgebung.TabellenExklusivPruefen()) {
        MeldungAnzeigen(SicherungZugriffVerweigert, MeldungsArt::Fehler, Schaltflaeche::Ok);
        return Ausgang::Fehlgeschlagen;
    }
    const QString name = Umstellungssicherung::Archivname(Praefix, Clock::jetzt());
    // False ends the backup without a further message, unlike the failures below.
    if (!umgebung.SicherungspfadMeldung(Pfad))
        return Ausgang::Abgebrochen;
    if (!schreibbar(Pfad)) {
        MeldungAnzeigen(QStringLiteral("In das Verzeichnis: ") + QDir::toNativeSeparators(Pfad)
                            + QStringLiteral(" kann nicht gespeichert werden."),
                        MeldungsArt::Fehler, Schaltflaeche::Ok);
        return Ausgang::Fehlgeschlagen;
    }
    const QString archiv = QDir(Pfad).filePath(name);
    // An archive of that name is replaced only once the new one is complete.
    if (QFileInfo::exists(archiv) && !ui::askOverwrite(name, MeldungsArt::Warnung))
        return Ausgang::Abgebrochen;

    QString fehler;
    bool geschrieben = false;
    {
        // The block ends the wait window and the wait cursor before a message box opens.
        const auto warten = SicherungsWartefenster();
        const ui::WaitCursor sanduhr;
        geschrieben = Umstellungssicherung::Schreiben(umgebung.AUDaten, umgebung.Programmverzeichnis, archiv, fehler);
    }
    if (!geschrieben) {
        // The specific reason comes first; the general failure message follows from the caller.
        MeldungAnzeigen(fehler, MeldungsArt::Fehler, Schaltflaeche::Ok);
        return Ausgang::Fehlgeschlagen;
    }
    MeldungAnzeigen(QStringLiteral("Datensicherung erfolgreich."), MeldungsArt::Information, Schaltflaeche::Ok);
    return Ausgang::Gesichert;
}

} // namespace

bool DatensicherungErstellen(const QString& Praefix, const DatenbankUpgradeUmgebung& umgebung)
{
    QString Pfad;
    // Cancelling the choice of folder is no failure, so nothing is shown.
    if (!VerzeichnisAuswaehlen(QStringLiteral("Pfad für die Sicherung auswählen"), QString(), Pfad))
        return false;

    // Must live until the function returns, so that it spans the whole backup, whichever way that
    // ends.
    const OffeneDatenmengen offen(umgebung.AUDaten);
    // Stays at this value when sichern throws, so the error text is followed by the general
    // message as well.
    Ausgang ausgang = Ausgang::Fehlgeschlagen;
    try {
        ausgang = sichern(Praefix, Pfad, umgebung);
    } catch (const db::Error& e) {
        MeldungAnzeigen(e.message(), MeldungsArt::Fehler, Schaltflaeche::Ok);
    }
    if (ausgang == Ausgang::Fehlgeschlagen)
        MeldungAnzeigen(SicherungFehlgeschlagen, MeldungsArt::Information, Schaltflaeche::Ok);
    return ausgang == Ausgang::Gesichert;
}
