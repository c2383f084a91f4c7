/*
 * Compares the database with the structure the program expects, and lets the upgrade dialog run if
 * there is a difference. The tests only collect findings; DatenbankUpdateStarten hands them to the
 * dialog, and its outcome becomes the result. The repair of the sticker stock comes last, on the
 * tables as a possible upgrade left them. Database errors are shown and answered with false,
 * except for file faults, which pass on to the caller.
 */
#include "frame/DatenbankstrukturPruefen.h"

#include "frame/Dialog_Update3.h"
#include "frame/upgrade/Katalogabgleich.h"
#include "frame/upgrade/Maengelstatistik2010.h"

#include "platform/core/Meldungen.h"
#include "platform/core/Presenter.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"

namespace {

void pruefungFehlgeschlagen(const QString& grund)
{
    MeldungAnzeigen(QStringLiteral("Die Datenbankstruktur konnte nicht geprüft werden.\r\n\r\n") + grund,
                    MeldungsArt::Fehler, Schaltflaeche::Ok);
}

bool hatTypSpalte(db::Database& AUDaten)
{
    // The UPDATE would fail on a table without this column, so the repair is skipped when it is
    // missing; upper and lower case do not matter.
    for (const db::ColumnDef& c : AUDaten.Columns(QStringLiteral("AUPlaketten")))
        if (c.name.compare(QLatin1String("Typ"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Stock rows without a kind come from an old program version copied onto newer data: they are stickers.
void PlakettenTypReparieren(db::Database& AUDaten)
{
    if (!hatTypSpalte(AUDaten))
        return;
    db::Query q(AUDaten, QStringLiteral("UPDATE AUPlaketten SET Typ = :Typ WHERE Typ IS NULL OR Typ = ''"));
    q.ParamByName(QStringLiteral("Typ")).SetAsString(QStringLiteral("PL"));
    // No row changed means there was nothing to repair and no message. Repaired rows carry PL, so
    // they no longer match at the next start and the warning does not come back for them.
    if (q.ExecSQL() == 0)
        return;
    MeldungAnzeigen(
        QStringLiteral("Tarvex hat festgestellt, daß Unstimmigkeiten in der Zuordnung der AU-Plaketten\r\n"
                       "zu den AU-Prüfnachweisen vorliegen. Diese Unstimmigkeiten entstehen durch\r\n"
                       "manuelles Kopieren einer alten Programmversion zu einer neueren Datenbank.\r\n"
                       "Tarvex hat diese Zuordnungen wieder hergestellt.\r\n\r\n"
                       "Sollten Sie die fehlerhaften Plakettenbestände durch manuelle Buchungen in den \r\n"
                       "Plaketten korrigiert haben, so müssen Sie diese Korrekturen durch Gegenbuchungen\r\n"
                       "wieder rückgängig machen."),
        MeldungsArt::Warnung, Schaltflaeche::Ok, QStringLiteral("Tarvex - Datenbankreparatur"));
}

} // namespace

bool DatenbankstrukturPruefen(const DatenbankUpgradeUmgebung& umgebung)
{
    Tabellenbefunde tabellen;
    Geraetebefunde geraete;
    Datenbefunde daten;
    Zusatzanweisungen anweisungen;
    QString datenFehler;
    bool katalogLuecken = false;
    try {
        tabellen = Strukturpruefung::TabellenPruefen(umgebung.AUDaten, umgebung.TabelleOeffnenMitReparatur);
        geraete = Strukturpruefung::GeraetePruefen(umgebung.AUDaten, umgebung.TabelleOeffnenMitReparatur);
        // A failed data test is reported in datenFehler rather than thrown, so the remaining tests
        // still run.
        daten = Strukturpruefung::DatenPruefen(umgebung.AUDaten, tabellen.A3, datenFehler);
        if (!daten.C6 && !daten.C7 && Maengelstatistik2010HinweisFaellig(umgebung.Programmverzeichnis))
            Maengelstatistik2010HinweisVermerken(umgebung.Programmverzeichnis);
        anweisungen = Strukturpruefung::ZusatzanweisungenSammeln(umgebung.AUDaten);
        katalogLuecken = !Katalogabgleich::Luecken(umgebung.AUDaten).isEmpty();
    } catch (const db::Error& e) {
        // A damaged or unreachable file is not a structure problem; the caller gets the exception
        // unchanged and no message is shown here.
        if (e.fileFault() != db::FileFault::None)
            throw;
        pruefungFehlgeschlagen(e.message());
        return false;
    }

    // A failed data test decides the result only when no upgrade runs.
    bool ergebnis = datenFehler.isEmpty();
    if (tabellen.irgendeiner() || geraete.irgendeiner() || daten.irgendeiner() || !anweisungen.isEmpty() || katalogLuecken) {
        // Added only inside this branch, so these statements never cause an upgrade by themselves.
        // With an upgrade, the dialog's answer replaces the result of the data test and the text
        // in datenFehler is not shown.
        anweisungen << Strukturpruefung::GrossschreibungAnweisungen();
        ergebnis = DatenbankUpdateStarten(umgebung, tabellen, geraete, anweisungen, daten);
    } else if (!ergebnis) {
        pruefungFehlgeschlagen(datenFehler);
    }

    try {
        PlakettenTypReparieren(umgebung.AUDaten);
    } catch (const db::Error& e) {
        if (e.fileFault() != db::FileFault::None)
            throw;
        pruefungFehlgeschlagen(e.message());
        // A failed repair makes the whole check fail, even after a successful upgrade.
        return false;
    }
    return ergebnis;
}

bool DatenbankUpdateStarten(const DatenbankUpgradeUmgebung& umgebung, const Tabellenbefunde& tabellen,
                            const Geraetebefunde& geraete, const Zusatzanweisungen& anweisungen,
                            const Datenbefunde& daten)
{
    TDlg_Update3 dialog(umgebung);
    dialog.setBefunde(tabellen, geraete, anweisungen, daten);
    // Every result other than Rejected counts as success.
    return ui::Presenter::current().exec(dialog) != QDialog::Rejected;
}
