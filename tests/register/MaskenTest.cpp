/*
 * Registers the screens in the main window and compares each of their four toolbars, button by
 * button, with an expected text; then checks which navigation buttons are enabled on a database
 * without audits.
 */
#include "register/Masken.h"

#include "frame/HauptfensterTestUmgebung.h"

namespace {

TEST_F(HauptfensterTest, RegistersRegisterTheirToolbarsAndScreens)
{
    registers::MaskenRegistrieren(*fenster, *dm);
    // Shared by the two screens that edit plain records. The comparison is by exact text, so
    // order, separators and the star all count, and a button added to a toolbar has to be added
    // here too.
    const char* const datensatz = "But_Schliessen|But_Zurueck But_Vorwaerts But_Drucken|But_Neu But_Aendern "
                                  "But_Speichern But_Loeschen But_Tabelle * But_Hilfe";
    const std::pair<const char*, const char*> leisten[] = {
        {"Bar_Fo_Pruefgeraete", datensatz},
        {"Bar_Fo_Personaldaten", datensatz},
        {"Bar_Fo_InterneAURevision", "But_Schliessen|But_Zurueck But_Vorwaerts But_Drucken|But_Neu But_Aendern "
                                     "But_Pause But_Abschliessen But_Tabelle * But_Hilfe"},
        {"Bar_Fo_Abweichungen", "But_Schliessen|But_Zurueck But_Vorwaerts But_Drucken|But_Behoben But_Tabelle * But_Hilfe"},
    };
    for (const auto& [name, erwartet] : leisten)
        EXPECT_EQ(toolbarInhalt(QLatin1String(name)).toStdString(), erwartet);
    for (const char* navigation : {"Personal", "Geraete"})
        EXPECT_TRUE(knopf(navigation)->isEnabled()) << navigation;
    EXPECT_TRUE(knopf("Revision")->isEnabled());
    EXPECT_FALSE(knopf("But_Abweichung")->isEnabled()) << "no deviation open";
}

} // namespace
