#include "statistics/Masken.h"

#include "frame/Frm_MainContainer.h"

namespace statistics {

void MaskenRegistrieren(TFo_Tarvex& Hauptfenster, TDM&)
{
    // Sending comes with the statistics screen.
    Hauptfenster.SchaltflaecheRegistrieren(QStringLiteral("But_NeuerExport"), QStringLiteral("Senden"),
                                           QStringLiteral("Senden"))
        ->setEnabled(false);
    Hauptfenster.ToolbarRegistrieren(QStringLiteral("Bar_Fo_BerichtMaengelstatistik"),
                                     QStringLiteral("But_Schliessen|But_Zurueck But_Vorwaerts But_Drucken|"
                                                    "But_NeuerExport But_Hilfe"));
    // Computing the statistics takes a while: the window takes no input meanwhile.
    Hauptfenster.NavigationRegistrieren({QStringLiteral("Statistik"), QStringLiteral("TFo_Maengelstatistik"),
                                         QStringLiteral("Bar_Fo_BerichtMaengelstatistik"), QStringLiteral("Statistik"),
                                         true});
}

} // namespace statistics
