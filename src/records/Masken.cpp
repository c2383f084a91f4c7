/*
 * Makes the record, particulate-sticker and stock screens known to the main window and installs
 * the opener of the rebooking wizard. Apart from the date texts, which are set at once, it mostly
 * stores names and factories that run later. Toolbar, navigation entry and screen are tied
 * together by their string names.
 */
#include "records/Masken.h"

#include "records/Bestandsmasken.h"
#include "records/Frm_Feinstaubplaketten.h"
#include "records/Frm_Pruefnachweisblatt.h"
#include "records/Frm_Umstellungsassistent.h"

#include "frame/Data.h"
#include "frame/Dialog_Systeminfo.h"
#include "frame/Frm_MainContainer.h"
#include "platform/core/Presenter.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/Window.h"

namespace records {

// The stored lambdas keep a reference to dm, so it must outlive the main window's use of the
// factories and the wizard opener.
void MaskenRegistrieren(TFo_Tarvex& Hauptfenster, TDM& dm)
{
    // The texts of the date editors as the record sheet gives them to the whole program.
    ui::DbDateEdit::texte() = {QStringLiteral("Heute"), QStringLiteral("Leeren"), QStringLiteral("Jetzt"),
                               QStringLiteral("Ungültiges Datum")};

    Hauptfenster.ToolbarRegistrieren(QStringLiteral("Bar_Fo_Pruefnachweisblatt"),
                                     QStringLiteral("But_Schliessen|But_Zurueck But_Vorwaerts But_Drucken|But_Neu "
                                                    "But_Speichern But_Loeschen|But_Tabelle But_Hilfe"));
    // The second and third entries repeat the names of the screen and the toolbar registered next
    // to it; a renaming has to change both places.
    Hauptfenster.NavigationRegistrieren({QStringLiteral("AU_Daten"), QStringLiteral("TFo_Pruefnachweisblatt"),
                                         QStringLiteral("Bar_Fo_Pruefnachweisblatt"), QStringLiteral("AU-Daten")});
    // Each call of the factory creates a new screen without a parent, so the caller has to take
    // ownership.
    Hauptfenster.MaskeRegistrieren(QStringLiteral("TFo_Pruefnachweisblatt"),
                                   [&dm] { return new TFo_Pruefnachweisblatt(dm.AUDaten, dm.Programm); });

    Hauptfenster.ToolbarRegistrieren(QStringLiteral("Bar_Feinstaub"),
                                     QStringLiteral("But_Schliessen|But_Zurueck But_Vorwaerts But_Drucken|But_Neu|"
                                                    "But_Speichern But_Loeschen But_Tabelle But_Hilfe"));
    Hauptfenster.NavigationRegistrieren({QStringLiteral("But_Feinstaub"), QStringLiteral("TFo_Feinstaubplaketten"),
                                         QStringLiteral("Bar_Feinstaub"), QStringLiteral("Feinstaub")});

    // The particulate-sticker screen.
    Hauptfenster.MaskeRegistrieren(QStringLiteral("TFo_Feinstaubplaketten"),
                                   [&dm] { return new TFo_Feinstaubplaketten(dm.AUDaten, dm.Programm); });

    // The stock screen and its intake and special-issue dialogs.
    BestandRegistrieren(Hauptfenster, dm);

    // The stock rebooking wizard behind the system information's "Umstellungsassistent".
    TDlg_Systeminfo::UmstellungsassistentSetzen([&dm] {
        // A local object, so each opening starts a new wizard on its first page and discards its
        // state on closing. The main window is looked up at that moment, not at registration.
        TFo_Umstellungsassistent assistent(dm, ui::mainWindow());
        ui::Presenter::current().exec(assistent);
    });
}

} // namespace records
