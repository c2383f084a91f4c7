#include "records/Masken.h"

#include "records/Frm_Umstellungsassistent.h"

#include "frame/Dialog_Systeminfo.h"
#include "frame/Frm_MainContainer.h"
#include "platform/core/Presenter.h"
#include "platform/ui/Window.h"

#include <QMenu>

namespace records {

void MaskenRegistrieren(TFo_Tarvex& Hauptfenster, TDM& dm)
{
    Hauptfenster.ToolbarRegistrieren(QStringLiteral("Bar_Fo_Pruefnachweisblatt"),
                                     QStringLiteral("But_Schliessen|But_Zurueck But_Vorwaerts But_Drucken|But_Neu "
                                                    "But_Speichern But_Loeschen|But_Tabelle But_Hilfe"));
    Hauptfenster.NavigationRegistrieren({QStringLiteral("AU_Daten"), QStringLiteral("TFo_Pruefnachweisblatt"),
                                         QStringLiteral("Bar_Fo_Pruefnachweisblatt"), QStringLiteral("AU-Daten")});

    Hauptfenster.ToolbarRegistrieren(QStringLiteral("Bar_Feinstaub"),
                                     QStringLiteral("But_Schliessen|But_Zurueck But_Vorwaerts But_Drucken|But_Neu|"
                                                    "But_Speichern But_Loeschen But_Tabelle But_Hilfe"));
    Hauptfenster.NavigationRegistrieren({QStringLiteral("But_Feinstaub"), QStringLiteral("TFo_Feinstaubplaketten"),
                                         QStringLiteral("Bar_Feinstaub"), QStringLiteral("Feinstaub")});

    // The intake and special-issue dialogs are not built yet: their buttons stay disabled.
    const struct
    {
        const char* name;
        const char* text;
        const char* hinweis;
        QMenu* menue;
    } buchungen[] = {
        {"But_Zugang", "Prüfplaketten", "Plakettenzugang", Hauptfenster.PopupZugaenge},
        {"But_ZugangSiegel", "Nachweis-Siegel", "Zugang an Nachweis-Siegeln", Hauptfenster.PopupZugaenge},
        {"But_ZugangRegionalSiegel", "Kfz-Klebesiegel", "Zugang an regionalen Dokumentenklebesiegeln",
         Hauptfenster.PopupZugaenge},
        {"ButZugangFeinstaubplaketten", "Feinstaubplaketten", "Vergabe Feinstaubplaketten", Hauptfenster.PopupZugaenge},
        {"But_Abgang", "Prüfplaketten", "Plakettenabgang", Hauptfenster.PopupAbgaenge},
        {"But_AbgangSiegel", "Nachweis-Siegel", "Sonderabgang an Nachweis-Siegeln", Hauptfenster.PopupAbgaenge},
        {"But_AbgangRegionalSiegel", "Kfz-Klebesiegel", "Sonderabgang an regionalen Dokumentenklebesiegeln",
         Hauptfenster.PopupAbgaenge},
        {"But_AbgangFeinstaubplaketten", "Feinstaubplaketten", "Vergabe Feinstaubplaketten", Hauptfenster.PopupAbgaenge},
    };
    for (const auto& b : buchungen) {
        QAction* aktion = Hauptfenster.SchaltflaecheRegistrieren(QString::fromUtf8(b.name), QString::fromUtf8(b.text),
                                                                 QString::fromUtf8(b.hinweis));
        aktion->setEnabled(false);
        b.menue->addAction(aktion);
    }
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

    // The stock rebooking wizard behind the system information's "Umstellungsassistent".
    TDlg_Systeminfo::UmstellungsassistentSetzen([&dm] {
        TFo_Umstellungsassistent assistent(dm, ui::mainWindow());
        ui::Presenter::current().exec(assistent);
    });
}

} // namespace records
