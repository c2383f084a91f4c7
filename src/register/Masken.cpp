#include "register/Masken.h"

#include "frame/Frm_MainContainer.h"

namespace registers {

void MaskenRegistrieren(TFo_Tarvex& Hauptfenster, TDM&)
{
    const QString datensatzleiste = QStringLiteral("But_Schliessen|But_Zurueck But_Vorwaerts But_Drucken|But_Neu "
                                                   "But_Aendern But_Speichern But_Loeschen But_Tabelle But_Hilfe");
    Hauptfenster.ToolbarRegistrieren(QStringLiteral("Bar_Fo_Pruefgeraete"), datensatzleiste);
    Hauptfenster.NavigationRegistrieren({QStringLiteral("Geraete"), QStringLiteral("TFo_Pruefgeraete"),
                                         QStringLiteral("Bar_Fo_Pruefgeraete"), QStringLiteral("Geräte")});
    Hauptfenster.ToolbarRegistrieren(QStringLiteral("Bar_Fo_Personaldaten"), datensatzleiste);
    Hauptfenster.NavigationRegistrieren({QStringLiteral("Personal"), QStringLiteral("TFo_Personaldaten"),
                                         QStringLiteral("Bar_Fo_Personaldaten"), QStringLiteral("Personal")});
    Hauptfenster.ToolbarRegistrieren(QStringLiteral("Bar_Fo_InterneAURevision"),
                                     QStringLiteral("But_Schliessen|But_Zurueck But_Vorwaerts But_Drucken|But_Neu "
                                                    "But_Aendern But_Pause But_Abschliessen But_Tabelle But_Hilfe"));
    Hauptfenster.NavigationRegistrieren({QStringLiteral("Revision"), QStringLiteral("TFo_InterneAURevision"),
                                         QStringLiteral("Bar_Fo_InterneAURevision"), QStringLiteral("Revision")});
    Hauptfenster.ToolbarRegistrieren(QStringLiteral("Bar_Fo_Abweichungen"),
                                     QStringLiteral("But_Schliessen|But_Zurueck But_Vorwaerts But_Drucken|But_Behoben "
                                                    "But_Tabelle But_Hilfe"));
    Hauptfenster.NavigationRegistrieren({QStringLiteral("But_Abweichung"), QStringLiteral("TFo_Abweichungen"),
                                         QStringLiteral("Bar_Fo_Abweichungen"), QStringLiteral("Abweichung")});
}

} // namespace registers
