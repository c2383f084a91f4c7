// The stock screen and the intake and special-issue dialogs.
#include "screens/Gallery.h"

#include "frame/Data.h"
#include "frame/Frm_MainContainer.h"
#include "frame/Masken.h"
#include "frame/core/Einstellungen.h"
#include "platform/db/Query.h"
#include "records/Frm_Buchungsdialog.h"
#include "records/Frm_Pruefplaketten.h"
#include "records/Masken.h"
#include "records/Nummernauswahlfeld.h"
#include "records/Nummerneingabefeld.h"
#include "records/core/Buchungsvorgang.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

#include <memory>

namespace {

// A data module on a program folder of its own whose journal holds a year of bookings.
std::unique_ptr<TDM> datenmodul(gallery::Studio& studio)
{
    auto dm = std::make_unique<TDM>(studio.newProgramFolder());
    dm->DataModuleCreate();
    // Each line gives the first seven columns of the INSERT below, in its order. Intakes are
    // positive, consumption and special issues negative, so the lines of one type add up to what
    // is left: for 'RS' 200 - 2 - 150 = 48.
    const char* const zeilen[] = {
        "'NS', 'ZU', 500, 2025, '2025-01-15', 'Kauf', NULL",
        "'NS', 'AU', -380, 2025, '2025-12-20', NULL, NULL",
        "'NS', 'ZU', 250, 2026, '2026-01-12', 'Kauf', NULL",
        "'NS', 'SA', -3, 2026, '2026-02-03', 'Beschädigung', 'beim Aufkleben gerissen'",
        "'NS', 'AU', -260, 2026, '2026-02-28', NULL, NULL",
        "'PL', 'ZU', 40, 2010, '2009-11-02', 'Kauf', NULL",
        "'PL', 'AU', -31, 2010, '2010-12-01', NULL, NULL",
        "'RS', 'ZU', 200, NULL, '2025-03-01', 'Kauf', NULL",
        "'RS', 'SA', -2, NULL, '2025-09-14', 'Verlust', NULL",
        "'RS', 'AU', -150, NULL, '2026-02-28', NULL, NULL",
        "'F4', 'ZU', 100, NULL, '2025-03-01', 'Kauf', NULL",
        "'F4', 'FS', -64, NULL, '2026-02-27', NULL, NULL",
        "'F3', 'ZU', 20, NULL, '2024-05-10', 'Anfangsbestand', NULL",
        "'F2', 'SA', -1, NULL, '2025-06-30', 'Fehleingabe', NULL",
    };
    for (const char* werte : zeilen) {
        // The quotes belong to the search, so that only a whole value 'AU' or 'FS' counts and not
        // the same letters inside a longer text. Such a line gets 1 as its AUPruefungID, the
        // others NULL.
        const bool verbrauch = QByteArray(werte).contains("'AU'") || QByteArray(werte).contains("'FS'");
        // Both placeholders are filled by one call of arg, so a percent sign in the values would
        // not be taken for a placeholder. The lines hold umlauts, hence fromUtf8.
        db::Query(dm->AUDaten, QStringLiteral("INSERT INTO AUPlaketten (Typ, Art, Anzahl, PlakettenJahr, Datum, "
                                              "ArtSonderabgang, Erlaeuterung, AUPruefungID) VALUES (%1, %2)")
                                   .arg(QString::fromUtf8(werte), verbrauch ? QStringLiteral("1") : QStringLiteral("NULL")))
            .ExecSQL();
    }
    // Gives the seal numbers K 120 to K 131, twelve in all. The 8 points to the eighth line above,
    // the 'RS' intake of 200, provided that the ids of the new journal start at 1; a line put in
    // before it would move the link to another booking.
    for (int nummer = 120; nummer < 132; ++nummer)
        db::Query(dm->AUDaten, QStringLiteral("INSERT INTO AUSiegelNummern (typ, hersteller, nummer, "
                                              "id_auplaketten_zugang, Art) VALUES ('RS', 'K', %1, 8, 'ZU')")
                                   .arg(nummer))
            .ExecSQL();
    return dm;
}

// Settings with the three kinds of stock and the single seal numbers switched on. The dialogs get
// them as an argument, while the stock screen gets them through the global Einstellungen().
GemeinsameEinstellungen mitNummern()
{
    GemeinsameEinstellungen e;
    e.PruefplakettenVerwalten = e.KfzSiegelVerwalten = e.FeinstaubplakettenVerwalten = true;
    e.KfzSiegelNummernVerwalten = true;
    e.KfzSiegelNummernReihenfolge = QStringLiteral("minzumax");
    e.KfzSiegelNummernLaenge = 6;
    return e;
}

// Marks whole rows by their zero-based position. Select without Clear adds each row to the ones
// before it, so the old selection has to be dropped first. The view needs its model already, as
// there is no selection model without one.
void markieren(QAbstractItemView* liste, const QList<int>& zeilen)
{
    liste->clearSelection();
    for (int zeile : zeilen)
        liste->selectionModel()->select(liste->model()->index(zeile, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// The stock screen, and its list page with the movement filter TFra_PlakettenFilter.
const gallery::Shot bestand("Tarvex2", "TFo_Pruefplaketten", [](gallery::Studio& studio) {
    // Declared before the window, so that it is destroyed after the window that was built on it.
    const auto dm = datenmodul(studio);
    TFo_Tarvex fenster(*dm);
    // Set before the screens are registered and opened, so that they meet these settings from the
    // start.
    Einstellungen() = mitNummern();
    frame::MaskenRegistrieren(fenster, *dm);
    records::MaskenRegistrieren(fenster, *dm);
    fenster.Schaltflaeche(QStringLiteral("Plaketten"))->trigger();
    // AktuelleMaske is the screen that the click above has opened, so this call cannot come
    // earlier.
    fenster.AktuelleMaske->NachBuchung();
    studio.save(fenster);
    fenster.Schaltflaeche(QStringLiteral("But_Tabelle"))->trigger();
    studio.save(fenster, QStringLiteral("Liste"));
    // The settings are global; without this the next shot would start with the ones made here.
    Einstellungen() = GemeinsameEinstellungen();
});

// Each member as it opens.
const std::pair<Buchungsfenster, const char*> Mitglieder[] = {
    {Buchungsfenster::ZugangPruefplaketten, "TFo_Zugang_Pruefplaketten"},
    {Buchungsfenster::AbgangPruefplaketten, "TFo_Abgang_Pruefplaketten"},
    {Buchungsfenster::ZugangPruefprotokolle, "TFo_Zugang_Pruefprotokolle"},
    {Buchungsfenster::AbgangPruefprotokolle, "TFo_Abgang_Pruefprotokolle"},
    {Buchungsfenster::ZugangKfzSiegelA, "TFo_Zugang_Regionale_Dokumentenklebesiegel_A"},
    {Buchungsfenster::ZugangKfzSiegelB, "TFo_Zugang_Regionale_Dokumentenklebesiegel_B"},
    {Buchungsfenster::AbgangKfzSiegelA, "TFo_Abgang_Regionale_Dokumentenklebesiegel_A"},
    {Buchungsfenster::AbgangKfzSiegelB, "TFo_Abgang_Regionale_Dokumentenklebesiegel_B"},
    {Buchungsfenster::ZugangFeinstaubplaketten, "TFo_Zugang_Feinstaubplaketten"},
    {Buchungsfenster::AbgangFeinstaubplaketten, "TFo_Abgang_Feinstaubplaketten"},
};

// Built by a lambda that is called at once during static initialisation. It stands below
// Mitglieder because the objects of one file are initialised from top to bottom.
const auto dialoge = [] {
    std::vector<gallery::Shot> bilder;
    // The inner lambda takes a copy of fenster under the same name, since C++17 does not let a
    // structured binding be captured directly. The copy stays valid when the loop moves on.
    for (const auto& [fenster, klasse] : Mitglieder)
        bilder.emplace_back("Tarvex2", klasse, [fenster = fenster](gallery::Studio& studio) {
            const auto dm = datenmodul(studio);
            TFo_Buchungsdialog dialog(dm->AUDaten, fenster, mitNummern(), dm->Plaketten());
            studio.save(dialog);
        });
    return bilder;
}();

// The intake dialog after a range of numbers was entered.
const gallery::Shot bereich("Tarvex2", "TFo_Zugang_Regionale_Dokumentenklebesiegel_B", [](gallery::Studio& studio) {
    const auto dm = datenmodul(studio);
    TFo_Buchungsdialog dialog(dm->AUDaten, Buchungsfenster::ZugangKfzSiegelB, mitNummern(), dm->Plaketten());
    Nummerneingabefeld* n = dialog.Panel_Nummerneingabe;
    n->E_Hersteller->setText(QStringLiteral("K"));
    n->E_Ordnungsbuchstabe->setText(QStringLiteral("AB"));
    n->E_von->setText(QStringLiteral("1001"));
    n->E_Bis->setText(QStringLiteral("1250"));
    // Called directly in place of a mouse click, and only after the fields are filled. From 1001
    // to 1250, both ends included, the range covers 250 numbers.
    n->Bt_HinzufuegenClick();
    dialog.E_Datum->setText(QStringLiteral("10.03.2026"));
    studio.save(dialog, QStringLiteral("Bereich"));
});

// The removal dialog after some numbers were picked from the list on offer.
const gallery::Shot auswahl("Tarvex2", "TFo_Abgang_Regionale_Dokumentenklebesiegel_B", [](gallery::Studio& studio) {
    const auto dm = datenmodul(studio);
    TFo_Buchungsdialog dialog(dm->AUDaten, Buchungsfenster::AbgangKfzSiegelB, mitNummern(), dm->Plaketten());
    Nummernauswahlfeld* n = dialog.Panel_Nummernauswahl;
    // The positions count from zero, so these are the third, fourth and eighth rows. With the
    // numbers of datenmodul in ascending order, one to a row, they are 122, 123 and 127.
    markieren(n->Grid_Angeboten, {2, 3, 7});
    // Works on the marked rows, so the marking has to come first.
    n->NummernVerschieben(true);
    dialog.CB_Grund->setCurrentText(QStringLiteral("Verlust"));
    dialog.E_Datum->setText(QStringLiteral("10.03.2026"));
    studio.save(dialog, QStringLiteral("Auswahl"));
});

const gallery::Shot eingedruckt("Tarvex2", "TFo_Zugang_Feinstaubplaketten", [](gallery::Studio& studio) {
    const auto dm = datenmodul(studio);
    TFo_Buchungsdialog dialog(dm->AUDaten, Buchungsfenster::ZugangFeinstaubplaketten, mitNummern(), dm->Plaketten());
    // If the box is not editable, Qt ignores a text that is missing from its list, so the word
    // must match an entry exactly.
    dialog.CB_Farbe->setCurrentText(QStringLiteral("grün"));
    dialog.CK_Eingedruckt->setChecked(true);
    studio.save(dialog, QStringLiteral("Eingedruckt"));
});

} // namespace
