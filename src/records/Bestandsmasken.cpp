/*
 * Connects the stock screen with the main window: booking actions, their two menus, the toolbar,
 * the navigation entry and the function that builds the screen. Buchungsmenue() supplies the
 * entries, Eintraege their captions, and the settings decide which are enabled. Triggering an
 * action runs buchen(), which opens the dialog and then lets the current screen update itself.
 */
#include "records/Bestandsmasken.h"

#include "frame/Ausnahmebehandlung.h"
#include "frame/Data.h"
#include "frame/Frm_BasisAU.h"
#include "frame/Frm_MainContainer.h"
#include "frame/core/Einstellungen.h"
#include "platform/core/Presenter.h"
#include "records/Bestandsnachweisdruck.h"
#include "records/Frm_Buchungsdialog.h"
#include "records/Frm_Pruefplaketten.h"
#include "records/core/Buchungsfenster.h"

#include <QMenu>

namespace records {

namespace {

struct Menueeintrag
{
    const char* name;
    const char* text;
    const char* hinweis;
};

// Caption and hint of each entry of Buchungsmenue(), in its order.
const Menueeintrag Eintraege[] = {
    {"But_Zugang", "Prüfplaketten", "Plakettenzugang"},
    {"But_ZugangSiegel", "Nachweis-Siegel", "Zugang an Nachweis-Siegeln"},
    {"But_ZugangRegionalSiegel", "Kfz-Klebesiegel", "Zugang an regionalen Dokumentenklebesiegeln"},
    {"ButZugangFeinstaubplaketten", "Feinstaubplaketten", "Vergabe Feinstaubplaketten"},
    {"But_Abgang", "Prüfplaketten", "Plakettenabgang"},
    {"But_AbgangSiegel", "Nachweis-Siegel", "Sonderabgang an Nachweis-Siegeln"},
    {"But_AbgangRegionalSiegel", "Kfz-Klebesiegel", "Sonderabgang an regionalen Dokumentenklebesiegeln"},
    {"But_AbgangFeinstaubplaketten", "Feinstaubplaketten", "Vergabe Feinstaubplaketten"},
};

// The entries follow the settings as they are loaded now.
void menueFreigeben(TFo_Tarvex& hauptfenster)
{
    // Looks each action up by name and uses it at once, so all of them have to be registered
    // before this runs.
    for (const Buchungsmenuepunkt& punkt : Buchungsmenue())
        hauptfenster.Schaltflaeche(punkt.schaltflaeche)->setEnabled(BuchungsmenuepunktFrei(punkt, Einstellungen()));
}

// One booking: the member's dialog, modal and owned by the main window; afterwards the docked screen
// shows the new stock.
void buchen(TFo_Tarvex& hauptfenster, TDM& dm, const Buchungsmenuepunkt& punkt)
{
    // Called from a Qt signal, where an exception must not escape into the event loop, so errors
    // are shown here.
    try {
        const GemeinsameEinstellungen& einstellungen = Einstellungen();
        TFo_Buchungsdialog dialog(dm.AUDaten, BuchungsfensterWaehlen(punkt, einstellungen), einstellungen,
                                  dm.Plaketten(), &hauptfenster);
        // The result is not evaluated: the screen is told afterwards even if the dialog was
        // cancelled or failed.
        ui::Presenter::current().exec(dialog);
    } catch (...) {
        AusnahmeAnzeigen(std::current_exception());
    }
    // There may be no docked screen, in which case nothing has to be updated.
    if (hauptfenster.AktuelleMaske) {
        // A separate block, so that an error while updating is reported on its own and does not
        // depend on how the booking ended.
        try {
            hauptfenster.AktuelleMaske->NachBuchung();
        } catch (...) {
            AusnahmeAnzeigen(std::current_exception());
        }
    }
}

} // namespace

void BestandRegistrieren(TFo_Tarvex& Hauptfenster, TDM& dm)
{
    const QList<Buchungsmenuepunkt>& menue = Buchungsmenue();
    for (int i = 0; i < menue.size(); ++i) {
        const Buchungsmenuepunkt& punkt = menue[i];
        // Caption and entry are paired by index alone. An entry added to Buchungsmenue() needs a
        // row at the same place in Eintraege, otherwise captions shift or the access runs past the
        // end. The texts contain umlauts and are therefore decoded as UTF-8.
        QAction* aktion = Hauptfenster.SchaltflaecheRegistrieren(punkt.schaltflaeche, QString::fromUtf8(Eintraege[i].text),
                                                                 QString::fromUtf8(Eintraege[i].hinweis));
        (punkt.zugang ? Hauptfenster.PopupZugaenge : Hauptfenster.PopupAbgaenge)->addAction(aktion);
        // The entry is captured by value, so each action keeps its own copy. The main window and
        // dm are captured by reference; with the window as context the connection ends with it,
        // but dm has to live as long as actions can be triggered.
        QObject::connect(aktion, &QAction::triggered, &Hauptfenster,
                         [&Hauptfenster, &dm, punkt] { buchen(Hauptfenster, dm, punkt); });
    }
    // Only possible after the loop, which has registered the actions.
    menueFreigeben(Hauptfenster);
    Hauptfenster.SchaltflaecheRegistrieren(QStringLiteral("But_AlleZugaenge"), QStringLiteral("Zugang"),
                                           QStringLiteral("Zugang"))
        ->setMenu(Hauptfenster.PopupZugaenge);
    Hauptfenster.SchaltflaecheRegistrieren(QStringLiteral("But_AlleAbgaenge"), QStringLiteral("Abgang"),
                                           QStringLiteral("Abgang"))
        ->setMenu(Hauptfenster.PopupAbgaenge);
    Hauptfenster.ToolbarRegistrieren(QStringLiteral("Bar_Fo_Pruefplaketten"),
                                     QStringLiteral("But_Schliessen|But_Drucken|But_AlleZugaenge But_AlleAbgaenge|"
                                                    "But_Tabelle But_Hilfe"));
    Hauptfenster.NavigationRegistrieren({QStringLiteral("Plaketten"), QStringLiteral("TFo_Pruefplaketten"),
                                         QStringLiteral("Bar_Fo_Pruefplaketten"), QStringLiteral("Plaketten")});
    // "Drucken" of the screen prints the stock proofs and lists.
    Hauptfenster.MaskeRegistrieren(QStringLiteral("TFo_Pruefplaketten"), [&Hauptfenster, &dm] {
        // Repeated whenever the screen is built, so settings changed since the start take effect
        // on the menus.
        menueFreigeben(Hauptfenster);
        auto* maske = new TFo_Pruefplaketten(dm.AUDaten, Einstellungen(), dm.Plaketten());
        // The screen is passed on as parent of the print dialog.
        maske->DruckenSetzen(
            [&dm, maske] { BestandsnachweiseDrucken(dm.AUDaten, dm.Programm.Programmverzeichnis, maske); });
        return maske;
    });
}

} // namespace records
