/*
 * Makes the device, personnel, audit and deviation screens known to the main window. Each screen
 * gets a toolbar layout, a navigation entry and a factory, and these find each other only through
 * equal strings: the form's class name and the toolbar's name. The factories create a form when
 * they are called, not during registration. At the end, the closing button of the audit toolbar is
 * connected straight to the audit form.
 */
#include "register/Masken.h"

#include "register/Frm_Abweichungen.h"
#include "register/Frm_InterneAURevision.h"
#include "register/Frm_Personaldaten.h"
#include "register/Frm_Pruefgeraete.h"

#include "frame/Ausnahmebehandlung.h"
#include "frame/Data.h"
#include "frame/Frm_MainContainer.h"

namespace registers {

void MaskenRegistrieren(TFo_Tarvex& Hauptfenster, TDM& dm)
{
    // Button names separated by blanks and "|". The device and personnel toolbars share this
    // layout.
    const QString datensatzleiste = QStringLiteral("But_Schliessen|But_Zurueck But_Vorwaerts But_Drucken|But_Neu "
                                                   "But_Aendern But_Speichern But_Loeschen But_Tabelle But_Hilfe");
    Hauptfenster.ToolbarRegistrieren(QStringLiteral("Bar_Fo_Pruefgeraete"), datensatzleiste);
    // The form and toolbar names must match the strings of the two neighbouring registrations
    // exactly; the compiler cannot notice a misspelling.
    Hauptfenster.NavigationRegistrieren({QStringLiteral("Geraete"), QStringLiteral("TFo_Pruefgeraete"),
                                         QStringLiteral("Bar_Fo_Pruefgeraete"), QStringLiteral("Geräte")});
    // The factory captures dm by reference, so dm must live as long as the main window may still
    // create forms.
    Hauptfenster.MaskeRegistrieren(QStringLiteral("TFo_Pruefgeraete"),
                                   [&dm] { return new TFo_Pruefgeraete(dm.AUDaten, dm.Programm); });
    Hauptfenster.ToolbarRegistrieren(QStringLiteral("Bar_Fo_Personaldaten"), datensatzleiste);
    Hauptfenster.NavigationRegistrieren({QStringLiteral("Personal"), QStringLiteral("TFo_Personaldaten"),
                                         QStringLiteral("Bar_Fo_Personaldaten"), QStringLiteral("Personal")});
    Hauptfenster.MaskeRegistrieren(QStringLiteral("TFo_Personaldaten"),
                                   [&dm] { return new TFo_Personaldaten(dm.AUDaten, dm.Programm); });
    // Differs from the shared layout in two buttons: But_Pause and But_Abschliessen stand where
    // the others have But_Speichern and But_Loeschen.
    Hauptfenster.ToolbarRegistrieren(QStringLiteral("Bar_Fo_InterneAURevision"),
                                     QStringLiteral("But_Schliessen|But_Zurueck But_Vorwaerts But_Drucken|But_Neu "
                                                    "But_Aendern But_Pause But_Abschliessen But_Tabelle But_Hilfe"));
    Hauptfenster.NavigationRegistrieren({QStringLiteral("Revision"), QStringLiteral("TFo_InterneAURevision"),
                                         QStringLiteral("Bar_Fo_InterneAURevision"), QStringLiteral("Revision")});
    // Has no buttons for new, edit or save; But_Behoben takes their place.
    Hauptfenster.ToolbarRegistrieren(QStringLiteral("Bar_Fo_Abweichungen"),
                                     QStringLiteral("But_Schliessen|But_Zurueck But_Vorwaerts But_Drucken|But_Behoben "
                                                    "But_Tabelle But_Hilfe"));
    Hauptfenster.NavigationRegistrieren({QStringLiteral("But_Abweichung"), QStringLiteral("TFo_Abweichungen"),
                                         QStringLiteral("Bar_Fo_Abweichungen"), QStringLiteral("Abweichung")});
    Hauptfenster.MaskeRegistrieren(QStringLiteral("TFo_InterneAURevision"),
                                   [&dm] { return new TFo_InterneAURevision(dm.AUDaten, dm.Programm); });
    Hauptfenster.MaskeRegistrieren(QStringLiteral("TFo_Abweichungen"),
                                   [&dm] { return new TFo_Abweichungen(dm.AUDaten, dm.Programm); });
    // "Abschließen" closes the audit shown on the audit screen; it acts on no other screen.
    TFo_Tarvex* fenster = &Hauptfenster;
    // The window is also the context object, so the connection ends when the window is destroyed
    // and the captured pointer is not used after that.
    QObject::connect(Hauptfenster.Schaltflaeche(QStringLiteral("But_Abschliessen")), &QAction::triggered, fenster,
                     [fenster] {
                         // The cast gives null both when no screen is open and when a different
                         // one is shown, so one test covers both.
                         auto* revision = qobject_cast<TFo_InterneAURevision*>(fenster->AktuelleMaske.data());
                         if (!revision)
                             return;
                         // Qt does not support exceptions that leave a slot and pass through its
                         // event loop, so a failure while closing the audit is caught and
                         // displayed here.
                         try {
                             revision->RevisionAbschliessen();
                         } catch (...) {
                             AusnahmeAnzeigen(std::current_exception());
                         }
                     });
}

} // namespace registers
