/*
 * Hooks the defect statistics into the main window: the send button, the toolbar that holds it,
 * the navigation entry and the factory for the screen. These are tied together by name strings, so
 * a renamed button, toolbar or screen must be changed in each place. The handlers keep a reference
 * to dm, which must outlive them.
 */
#include "statistics/Masken.h"

#include "statistics/Dlg_JahresstatistikSenden.h"
#include "statistics/Frm_Maengelstatistik.h"

#include "frame/Data.h"
#include "frame/Frm_MainContainer.h"

namespace statistics {

void MaskenRegistrieren(TFo_Tarvex& Hauptfenster, TDM& dm)
{
    TFo_Tarvex* fenster = &Hauptfenster;
    QAction* senden = Hauptfenster.SchaltflaecheRegistrieren(QStringLiteral("But_NeuerExport"), QStringLiteral("Senden"),
                                                             QStringLiteral("Senden"));
    // The window is the context object, so the connection ends with it.
    QObject::connect(senden, &QAction::triggered, fenster, [fenster, &dm] {
        // The cast gives null for another screen or none, and the click then does nothing.
        if (qobject_cast<TFo_Maengelstatistik*>(fenster->AktuelleMaske.data()))
            JahresstatistikSendenAnzeigen(fenster, dm);
    });
    Hauptfenster.ToolbarRegistrieren(QStringLiteral("Bar_Fo_BerichtMaengelstatistik"),
                                     QStringLiteral("But_Schliessen|But_Zurueck But_Vorwaerts But_Drucken|"
                                                    "But_NeuerExport But_Hilfe"));
    // Computing the statistics takes a while: the window takes no input meanwhile.
    Hauptfenster.NavigationRegistrieren({QStringLiteral("Statistik"), QStringLiteral("TFo_Maengelstatistik"),
                                         QStringLiteral("Bar_Fo_BerichtMaengelstatistik"), QStringLiteral("Statistik"),
                                         true});
    Hauptfenster.MaskeRegistrieren(QStringLiteral("TFo_Maengelstatistik"), [&dm] { return new TFo_Maengelstatistik(dm); });

    // The support e-mail of the options toolbar, which the frame lays out.
    if (QAction* support = Hauptfenster.Schaltflaeche(QStringLiteral("But_EMailExport"))) {
        QObject::connect(support, &QAction::triggered, fenster, [fenster, &dm] {
            // Closing and reopening makes the query run again, so the mail is built on the company
            // record as stored now.
            dm.Firma.Close();
            dm.Firma.Open();
            TFo_Maengelstatistik::SupportMailen(dm, fenster);
        });
        // Enabled only once the handler is connected.
        support->setEnabled(true);
    }
}

} // namespace statistics
