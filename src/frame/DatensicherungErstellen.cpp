#include "frame/DatensicherungErstellen.h"

#include "frame/upgrade/DatenbankUpgradeUmgebung.h"
#include "frame/upgrade/Umstellungssicherung.h"
#include "platform/core/Clock.h"

#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/AskOverwrite.h"
#include "platform/ui/Meldungsfenster.h"
#include "platform/ui/VerzeichnisAuswaehlen.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/Window.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

enum class Ausgang {
    Gesichert,
    Fehlgeschlagen, // followed by the general failure message
    Abgebrochen     // the step has said all there is to say
};

const QString ZugriffVerweigert = QStringLiteral(
    "Die Sicherung konnte nicht durchgeführt werden,\r\nda der Zugriff auf die Daten verweigert wurde.\r\n\r\n"
    "Stellen Sie bitte sicher, daß kein weiterer\r\nBenutzer das Programm geöffnet hat und\r\n"
    "der Datenträger nicht defekt ist.");

const QString SicherungFehlgeschlagen = QStringLiteral(
    "Datensicherung fehlgeschlagen.\r\nStellen Sie bitte sicher, daß kein weiterer\r\n"
    "Benutzer das Programm oder das Importmodul geöffnet hat und\r\nder Datenträger nicht defekt ist.");

// A file that only this test uses, so that no file of the user's is touched.
bool schreibbar(const QString& Pfad)
{
    QTemporaryFile probe(QDir(Pfad).filePath(QStringLiteral("tarvex_schreibtest_XXXXXX.tmp")));
    return probe.open();
}

Ausgang sichern(const QString& Praefix, const QString& Pfad, const DatenbankUpgradeUmgebung& umgebung)
{
    if (umgebung.TabellenExklusivPruefen()) {
        MeldungAnzeigen(ZugriffVerweigert, MeldungsArt::Fehler, Schaltflaeche::Ok);
        return Ausgang::Fehlgeschlagen;
    }
    const QString name = Umstellungssicherung::Archivname(Praefix, Clock::jetzt());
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
        const auto warten = MeldungsfensterErzeugen(QStringLiteral("Die Daten werden gesichert.\r\n\r\nBitte warten..."),
                                                    MeldungsArt::Information);
        warten->setEnabled(false);
        ui::showAndPaint(*warten);
        const ui::WaitCursor sanduhr;
        geschrieben = Umstellungssicherung::Schreiben(umgebung.AUDaten, umgebung.Programmverzeichnis, archiv, fehler);
    }
    if (!geschrieben) {
        MeldungAnzeigen(fehler, MeldungsArt::Fehler, Schaltflaeche::Ok);
        return Ausgang::Fehlgeschlagen;
    }
    MeldungAnzeigen(QStringLiteral("Datensicherung erfolgreich."), MeldungsArt::Information, Schaltflaeche::Ok);
    return Ausgang::Gesichert;
}

void wiederOeffnen(db::Database& AUDaten, const QList<db::DataSet*>& offen)
{
    for (db::DataSet* ds : offen) {
        if (!AUDaten.DataSets().contains(ds) || ds->Active())
            continue;
        try {
            ds->Open();
        } catch (const db::Error& e) {
            MeldungAnzeigen(e.message(), MeldungsArt::Fehler, Schaltflaeche::Ok);
        }
    }
}

} // namespace

bool DatensicherungErstellen(const QString& Praefix, const DatenbankUpgradeUmgebung& umgebung)
{
    QString Pfad;
    if (!VerzeichnisAuswaehlen(QStringLiteral("Pfad für die Sicherung auswählen"), QString(), Pfad))
        return false;

    QList<db::DataSet*> offen;
    for (db::DataSet* ds : umgebung.AUDaten.DataSets())
        if (ds->Active())
            offen << ds;

    Ausgang ausgang = Ausgang::Fehlgeschlagen;
    try {
        ausgang = sichern(Praefix, Pfad, umgebung);
    } catch (const db::Error& e) {
        MeldungAnzeigen(e.message(), MeldungsArt::Fehler, Schaltflaeche::Ok);
    }
    if (ausgang == Ausgang::Fehlgeschlagen)
        MeldungAnzeigen(SicherungFehlgeschlagen, MeldungsArt::Information, Schaltflaeche::Ok);
    wiederOeffnen(umgebung.AUDaten, offen);
    return ausgang == Ausgang::Gesichert;
}
