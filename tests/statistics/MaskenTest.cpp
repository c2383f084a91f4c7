/*
 * Registers the statistics module on the main window and checks the toolbar layout it brings, with
 * the export and statistics buttons both still disabled.
 */
#include "statistics/Masken.h"

#include "frame/HauptfensterTestUmgebung.h"

namespace {

TEST_F(HauptfensterTest, StatisticsRegisterTheirToolbarWhoseScreenIsNotBuiltYet)
{
    statistics::MaskenRegistrieren(*fenster, *dm);
    EXPECT_EQ(toolbarInhalt(QStringLiteral("Bar_Fo_BerichtMaengelstatistik")).toStdString(),
              "But_Schliessen|But_Zurueck But_Vorwaerts But_Drucken|But_NeuerExport * But_Hilfe");
    EXPECT_FALSE(knopf("But_NeuerExport")->isEnabled());
    EXPECT_FALSE(knopf("Statistik")->isEnabled());
}

} // namespace
