/*
 * Lets the user choose a stock printout and a year, then prints or previews it. The dialog's
 * result code serves twice: it decides whether anything is printed and is handed on to the report
 * as its output mode. drucken() maps the choice to a report class, and the two templates cover the
 * classes that differ only in how they take the year. Each report is created for a single output
 * and destroyed afterwards.
 */
#include "records/Bestandsnachweisdruck.h"

#include "records/Bericht_Feinstaubplakettennachweis.h"
#include "records/Bericht_FreieNummernKFZSiegel.h"
#include "records/Bericht_Plakettennachweis.h"
#include "records/Bericht_RegSiegelnachweis.h"
#include "records/Bericht_Siegelnachweis.h"
#include "records/Frm_Bericht_Sonderabgaenge.h"
#include "records/Frm_Bericht_SonderabgaengeFeinstaubplaketten.h"
#include "records/Frm_Bericht_SonderabgaengeRegSiegel.h"
#include "records/Frm_Bericht_SonderabgaengeSiegel.h"
#include "records/Frm_Bericht_VerklebteFeinstaubplaketten.h"
#include "records/Frm_Bericht_VerklebteNachweissiegel.h"
#include "records/Frm_Drucken_Jahr_Plakettennachweis.h"
#include "records/Report_Fahrzeuguebersicht.h"

#include "frame/Berichtsausgabe.h"
#include "frame/core/Einstellungen.h"
#include "platform/core/Error.h"
#include "platform/core/Meldungen.h"

namespace {

// A stock proof: the year, then the printout.
template <typename Bericht>
void nachweis(db::Database& AUDaten, const QString& programmverzeichnis, int jahr, int ergebnis)
{
    Bericht bericht(AUDaten, programmverzeichnis);
    // Computes the figures as well as taking the year, so it has to precede the output, which
    // would otherwise show no computed proof.
    bericht.SetBerichtsjahr(jahr);
    bericht.Ausgeben(ergebnis);
}

// A list, with its year where it has one.
template <typename Bericht>
void liste(db::Database& AUDaten, const QString& programmverzeichnis, int jahr, int ergebnis)
{
    Bericht bericht(AUDaten, programmverzeichnis);
    // Only stores the year; the query is set with it during Ausgeben.
    bericht.SetJahr(jahr);
    bericht.Ausgeben(ergebnis);
}

void drucken(Bestandsdruck druck, db::Database& d, const QString& p, int jahr, int ergebnis)
{
    // There is no default branch, so a compiler can warn when a new Bestandsdruck value has no
    // case.
    switch (druck) {
    case Bestandsdruck::Plakettennachweis: return nachweis<TReport_Plakettennachweis>(d, p, jahr, ergebnis);
    case Bestandsdruck::PlakettenZugaenge: return liste<TFo_Bericht_Sonderabgaenge>(d, p, jahr, ergebnis);
    case Bestandsdruck::Siegelnachweis: return nachweis<TReport_Siegelnachweis>(d, p, jahr, ergebnis);
    case Bestandsdruck::SiegelZugaenge: return liste<TFo_Bericht_SonderabgaengeSiegel>(d, p, jahr, ergebnis);
    // Written out because this report takes its year through SetSiegeljahr, which neither template
    // calls. The braces limit the local report to this case.
    case Bestandsdruck::Fahrzeuguebersicht: {
        TBericht_Fahrzeuguebersicht bericht(d, p);
        bericht.SetSiegeljahr(jahr);
        return bericht.Ausgeben(ergebnis);
    }
    case Bestandsdruck::KfzSiegelnachweis: return nachweis<TReport_RegSiegelnachweis>(d, p, jahr, ergebnis);
    case Bestandsdruck::KfzSiegelZugaenge: return liste<TFo_Bericht_SonderabgaengeRegSiegel>(d, p, jahr, ergebnis);
    case Bestandsdruck::KfzSiegelVerklebt: return liste<TFo_Bericht_VerklebteNachweissiegel>(d, p, jahr, ergebnis);
    // Passes through the same template although its query does not use the year.
    case Bestandsdruck::FreieSiegelnummern: return liste<TReport_FreieNummernKFZSiegel>(d, p, jahr, ergebnis);
    case Bestandsdruck::Feinstaubnachweis: return nachweis<TReport_Feinstaubplakettennachweis>(d, p, jahr, ergebnis);
    case Bestandsdruck::FeinstaubZugaenge:
        return liste<TFo_Bericht_SonderabgaengeFeinstaubplaketten>(d, p, jahr, ergebnis);
    case Bestandsdruck::FeinstaubVerklebt: return liste<TFo_Bericht_VerklebteFeinstaubplaketten>(d, p, jahr, ergebnis);
    }
}

} // namespace

void BestandsnachweiseDrucken(db::Database& AUDaten, const QString& programmverzeichnis, QWidget* parent)
{
    TFo_Drucken_Jahr_Plakettennachweis dialog(Einstellungen(), parent);
    const int ergebnis = ui::Presenter::current().exec(dialog);
    // Any other result, such as a cancelled dialog, ends here before a report is created or the
    // database is used.
    if (ergebnis != Druckergebnis::Drucken && ergebnis != Druckergebnis::Vorschau)
        return;
    try {
        // The dialog is closed by now but still exists, so choice and year can be read from it.
        drucken(dialog.Auswahl(), AUDaten, programmverzeichnis, dialog.Jahr(), ergebnis);
    } catch (const tarvex::Error& e) {
        MeldungAnzeigen(e.message(), MeldungsArt::Fehler, Schaltflaeche::Ok);
    }
}
