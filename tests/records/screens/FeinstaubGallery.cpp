// The particulate-sticker screen (an issue, a new one at home and abroad, the list), the two seal dialogs,
// the print dialog and both printouts in the preview.
#include "screens/Gallery.h"

#include "records/Frm_DialogVerklebteDokumentensiegel_D.h"
#include "records/Frm_Drucken_Periode_Feinstaub.h"
#include "records/Frm_Feinstaubplaketten.h"
#include "records/Masken.h"
#include "records/Report_FSKundeninfo.h"
#include "records/Report_PruefungsuebersichtFeinstaubplaketten.h"
#include "records/core/FeinstaubFelder.h"

#include "frame/Data.h"
#include "frame/Frm_MainContainer.h"
#include "frame/Masken.h"
#include "platform/core/Presenter.h"
#include "platform/db/Database.h"
#include "platform/report/Printing.h"
#include "support/Berichtsvorlagen.h"

#include <memory>

namespace {

// A program folder of its own with the installation's particulate-sticker templates, its data module, a
// company and a few issues of March 2026, one of them deleted.
struct Feinstaubdaten
{
    // Declared before the window, as members are destroyed in reverse order and the window was
    // built on this data module.
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TFo_Tarvex> fenster;

    // Goes from the folder through the templates, data module and rows to the window, each step
    // needing the one before. After it the screens are registered, but none has been opened by a
    // click.
    explicit Feinstaubdaten(gallery::Studio& studio)
    {
        const QString ordner = studio.newProgramFolder();
        BerichtsvorlagenKopieren(ordner, {"FsKundeninfo.rtm", "FsAusgabe.rtm"});
        dm = std::make_unique<TDM>(ordner);
        dm->DataModuleCreate();
        // Fills in the company row that must already be there, as an UPDATE adds none.
        dm->AUDaten.ExecuteDirect(QStringLiteral(
            "UPDATE Firma SET Name = 'Autohaus Kühn GmbH', Strasse = 'Hauptstraße 12', PLZ = '10115', Ort = 'Berlin', "
            "Telefon = '030 1234567'"));
        // Each row is a case of its own. The one with Land 1 has a first registration date and no
        // key number, the other four the reverse. The fourth row is marked as deleted, and the
        // fifth has 0 as its Feinstaubplakette.
        dm->AUDaten.ExecuteDirect(QStringLiteral(
            "INSERT INTO Feinstaub (FahrzeugKennzeichen, FahrzeugIdentNr, Antriebsart, Fahrzeugart, Land, "
            "SchluesselNrZu1, FahrzeugErstzulassung, AusgabeDatum, Feinstaubplakette, Geloescht) VALUES "
            "('B-KÜ 1234', 'WVWZZZ1KZ6W000001', 2, 1, 0, '36', NULL, '2026-03-02', 4, NULL), "
            "('HH-AB 77', 'WDB2030041A000002', 2, 1, 0, '23', NULL, '2026-03-03', 3, NULL), "
            "('M-XY 5', 'VF1BB05CF00000003', 2, 2, 1, NULL, '1999-05-01', '2026-03-04', 2, NULL), "
            "('K-L 900', 'ZFA22300000000004', 1, 1, 0, '01', NULL, '2026-03-05', 4, 1), "
            "('D-EF 12', 'TMBJJ7NE0000000005', 1, 1, 0, '00', NULL, '2026-03-06', 0, NULL)"));
        // A 123 is coupled to the type 'F4', the other three numbers to none. The last one differs
        // in the form of its maker and in its five digits.
        dm->AUDaten.ExecuteDirect(QStringLiteral(
            "INSERT INTO AUSiegelNummern (typ, hersteller, nummer, Art, koppeltyp) VALUES "
            "('RS', 'A', 123, 'ZU', 'F4'), ('RS', 'A', 124, 'ZU', NULL), ('RS', 'A', 125, 'ZU', NULL), "
            "('RS', 'B-CD', 12345, 'ZU', NULL)"));
        // Made after the rows are in, so that what the screens read on opening is complete.
        fenster = std::make_unique<TFo_Tarvex>(*dm);
        frame::MaskenRegistrieren(*fenster, *dm);
        records::MaskenRegistrieren(*fenster, *dm);
    }

    // Goes through the window's own button, so the screen changes in the same way as for a user.
    void klicken(const char* knopf) { fenster->Schaltflaeche(QLatin1String(knopf))->trigger(); }
    // Gives null while another screen, or none, is the current one. The caller therefore has to
    // open the particulate screen first.
    TFo_Feinstaubplaketten* maske() const { return qobject_cast<TFo_Feinstaubplaketten*>(fenster->AktuelleMaske.data()); }
};

const gallery::Shot feinstaub("Tarvex2", "TFo_Feinstaubplaketten", [](gallery::Studio& studio) {
    Feinstaubdaten daten(studio);
    daten.klicken("But_Feinstaub");
    // Fetched after the click that opens the screen and used to the end of the shot, as the later
    // buttons work within the same screen.
    TFo_Feinstaubplaketten* maske = daten.maske();
    studio.save(*daten.fenster);

    using namespace FeinstaubFeld;
    daten.klicken("But_Neu");
    // The values go straight into the record that But_Neu has opened, without passing through the
    // editors.
    db::DataSet& neu = maske->Regeln().MD();
    neu.FieldByName(FahrzeugKennzeichen).SetValue(QStringLiteral("HH-GZ 310"));
    neu.FieldByName(FahrzeugIdentNr).SetValue(QStringLiteral("WVWZZZ1JZ3W386752"));
    neu.FieldByName(Antriebsart).SetValue(Antrieb::DieselOhnePartikelfilter);
    neu.FieldByName(Fahrzeugart).SetValue(FeinstaubFahrzeugart::PKW);
    // The key is handed to the rules as typed text, not written to its field as the other values
    // are.
    maske->Regeln().SchluesselGetippt(QStringLiteral("9Z"));
    neu.FieldByName(AusgabeDatum).SetValue(QDate(2026, 3, 10));
    studio.save(*daten.fenster, QStringLiteral("Neu"));

    // Turns the same unsaved record into a foreign one, so this shot builds on the values entered
    // above.
    neu.FieldByName(Land).SetValue(Zulassung::Ausland);
    // Set again after the country, so that the picture does not depend on what the change of
    // country leaves in this field.
    neu.FieldByName(Antriebsart).SetValue(Antrieb::DieselOhnePartikelfilter);
    neu.FieldByName(FahrzeugErstzulassung).SetValue(QDate(2003, 6, 1));
    // Runs what the rules have put off, so that the picture already shows the outcome.
    maske->Regeln().SchwebendeAktionenAusfuehren();
    studio.save(*daten.fenster, QStringLiteral("Ausland"));
    // Drops the unsaved record before the list page is opened, so that the list is shown without
    // an entry in progress.
    maske->Abbrechen();

    daten.klicken("But_Tabelle");
    studio.save(*daten.fenster, QStringLiteral("Tabelle"));
});

const gallery::Shot dialogC("Tarvex2", "TFo_DialogVerklebteDokumentensiegel_C", [](gallery::Studio& studio) {
    Feinstaubdaten daten(studio);
    TFo_DialogVerklebteDokumentensiegel_C dialog(daten.dm->AUDaten);
    studio.saveModal([&dialog] { ui::Presenter::current().exec(dialog); });
});

const gallery::Shot dialogD("Tarvex2", "TFo_DialogVerklebteDokumentensiegel_D", [](gallery::Studio& studio) {
    Feinstaubdaten daten(studio);
    TFo_DialogVerklebteDokumentensiegel_D dialog(daten.dm->AUDaten, NummernReihenfolge::MinZuMax, 6);
    // Loads the numbers for 'F4' before the dialog is shown. A 123 is the number that the test
    // data couples to this type.
    dialog.SiegelnummernLaden(QStringLiteral("F4"));
    studio.saveModal([&dialog] { ui::Presenter::current().exec(dialog); });
});

const gallery::Shot druckdialog("Tarvex2", "TFo_Drucken_Periode_Feinstaub", [](gallery::Studio& studio) {
    Feinstaubdaten daten(studio);
    TFo_Drucken_Periode_Feinstaub dialog;
    studio.saveModal([&dialog] { ui::Presenter::current().exec(dialog); });
});

const gallery::Shot kundeninfo("Tarvex2", "TBericht_FSKundeninfo", [](gallery::Studio& studio) {
    Feinstaubdaten daten(studio);
    // Needed twice: to find the template and again as an argument of the output.
    const QString ordner = daten.dm->Programm.Programmverzeichnis;
    TBericht_FSKundeninfo bericht(daten.dm->AUDaten, report::templatePath(ordner, QStringLiteral("FsKundeninfo.rtm")));
    studio.saveModal([&] { bericht.Ausgeben(2, report::PrintChoice::Preview, ordner); });
});

const gallery::Shot uebersicht("Tarvex2", "TBericht_PruefungsuebersichtFeinstaubplaketten", [](gallery::Studio& studio) {
    Feinstaubdaten daten(studio);
    const QString ordner = daten.dm->Programm.Programmverzeichnis;
    // The period is given as year and month of its start and of its end, here March 2026 alone.
    // The issues date from 2 to 6 March and so lie inside it.
    TBericht_PruefungsuebersichtFeinstaubplaketten bericht(
        daten.dm->AUDaten, report::templatePath(ordner, QStringLiteral("FsAusgabe.rtm")), {2026, 3, 2026, 3},
        QStringLiteral("Kennzeichen"));
    studio.saveModal([&] { bericht.Ausgeben(report::PrintChoice::Preview, ordner); });
});

} // namespace
