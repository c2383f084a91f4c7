#include "frame/Masken.h"

#include "frame/Data.h"
#include "frame/DatensicherungAusfuehren.h"
#include "frame/Frm_Betriebsarten.h"
#include "frame/Frm_MainContainer.h"
#include "platform/core/Clock.h"

#include <QToolBar>

namespace frame {

void MaskenRegistrieren(TFo_Tarvex& Hauptfenster, TDM& dm)
{
    Hauptfenster.ToolbarRegistrieren(QStringLiteral("Bar_Fo_Betriebsarten"),
                                     QStringLiteral("But_Schliessen|But_Aendern But_Speichern|But_Hilfe"));
    Hauptfenster.NavigationRegistrieren({QStringLiteral("Betrieb"), QStringLiteral("TFo_Betriebsarten"),
                                         QStringLiteral("Bar_Fo_Betriebsarten"), QStringLiteral("Betrieb")});
    Hauptfenster.MaskeRegistrieren(QStringLiteral("TFo_Betriebsarten"),
                                   [&dm] { return new TFo_Betriebsarten(dm.AUDaten, dm.Programm); });

    // The options screen is not built yet; update, support mail and system information come with it.
    for (const auto& [name, text, hinweis] :
         {std::tuple{"But_Update", "Update", "Update"},
          std::tuple{"But_EMailExport", "E-Mail", "Export der Mängelstatistik per E-Mail"},
          std::tuple{"But_Info", "Info", "Info"}})
        Hauptfenster.SchaltflaecheRegistrieren(QString::fromUtf8(name), QString::fromUtf8(text), QString::fromUtf8(hinweis))
            ->setEnabled(false);
    const QDate start = dm.CodeDatumLesen(QStringLiteral("AUStatistikEMail"), QStringLiteral("startdatum"));
    Hauptfenster.Schaltflaeche(QStringLiteral("But_EMailExport"))->setVisible(!start.isValid() || Clock::heute() >= start);
    Hauptfenster.ToolbarRegistrieren(QStringLiteral("Bar_Fo_Optionen"),
                                     QStringLiteral("But_Schliessen But_Aendern But_Speichern|But_Sichern "
                                                    "But_Ruecksicherung|But_Update But_EMailExport|But_Info But_Hilfe"));
    Hauptfenster.NavigationRegistrieren({QStringLiteral("But_Optionen"), QStringLiteral("TFo_Optionen"),
                                         QStringLiteral("Bar_Fo_Optionen"), QStringLiteral("Optionen")});

    TFo_Tarvex* fenster = &Hauptfenster;
    Hauptfenster.DatensicherungSetzen([fenster, &dm] {
        QWidget* knopf = fenster->findChild<QToolBar*>(QStringLiteral("Bar_Fo_Optionen"))
                             ->widgetForAction(fenster->Schaltflaeche(QStringLiteral("But_Sichern")));
        DatensicherungAusfuehren(dm, *fenster, knopf ? *knopf : static_cast<QWidget&>(*fenster));
        fenster->EinstellungenLaden();
    });
}

} // namespace frame
