/*
 * Checks the texts shown for sticker types, booking kinds, counts and years, and the four-year
 * window of the stock display. A window takes its first year from the current day, so those tests
 * fix the day with FesterTag before they create one. Stickers and seals share the window class but
 * have opposite limits: a latest start for stickers, an earliest start for seals.
 */
#include "records/core/BestandsFenster.h"
#include "records/core/PlakettenArten.h"

#include "StockTestUmgebung.h"

#include <gtest/gtest.h>

TEST(PlakettenArten, AnzeigeVonTypUndArt)
{
    const struct {
        QString code, text;
    } typen[] = {
        {"PL", "Prüfplaketten"}, {"NS", "Nachweissiegel"}, {"RS", "Kfz-Klebesiegel"}, {"F2", "Feinst. rot"},
        {"F3", "Feinst. gelb"},  {"F4", "Feinst. grün"},   {"XY", "XY"},
    };
    // A code without a text of its own comes back unchanged, as XY shows.
    for (const auto& t : typen)
        EXPECT_EQ(TypAnzeigeText(t.code), t.text);
    EXPECT_EQ(ArtAnzeigeText("ZU"), "Zugang");
    EXPECT_EQ(ArtAnzeigeText("SA"), "Abgang");
    // Counts are shown without their sign. The edge case is -32768, whose positive value no longer
    // fits into 16 bits.
    EXPECT_EQ(StueckText(-5), "5");
    EXPECT_EQ(StueckText(12), "12");
    EXPECT_EQ(StueckText(-32768), "32768");
    EXPECT_EQ(StueckText(std::nullopt), "");

    // The addition "/ohne" needs both type NS and year 2010; with 2011 or type PL the bare year
    // remains.
    EXPECT_EQ(JahrTextLiefern("NS", 2010), "2010/ohne");
    EXPECT_EQ(JahrTextLiefern("NS", 2011), "2011");
    EXPECT_EQ(JahrTextLiefern("PL", 2010), "2010");
    EXPECT_EQ(JahrTextLiefern("RS", std::nullopt), "");

    EXPECT_EQ(FeinstaubTypZurFarbe("grün"), "F4");
    EXPECT_EQ(FeinstaubTypZurFarbe("gelb"), "F3");
    EXPECT_EQ(FeinstaubTypZurFarbe("rot"), "F2");
    EXPECT_EQ(FeinstaubTypZurFarbe(""), std::nullopt);
}

TEST(BestandsFenster, StartUndGrenzen)
{
    // The window opens one year before today, but no later than 2008 for stickers and no earlier
    // than 2010 for seals. Today in 2026 thus gives 2008 and 2025, and 2005 gives 2010 for seals.
    // Paging is refused only in the direction that would cross the limit.
    const struct {
        int jahr;
        bool siegel;
        int start;
        bool zurueck, vor;
    } faelle[] = {
        {2026, false, 2008, true, false}, {2010, false, 2008, true, false}, {2009, false, 2008, true, false},
        {2008, false, 2007, true, true},  {2026, true, 2025, true, true},   {2011, true, 2010, false, true},
        {2010, true, 2010, false, true},  {2005, true, 2010, false, true},
    };
    for (const auto& f : faelle) {
        const FesterTag tag(QDate(f.jahr, 6, 1));
        const BestandsFenster fenster = f.siegel ? BestandsFenster::Siegel() : BestandsFenster::Plaketten();
        EXPECT_EQ(fenster.start(), f.start) << f.jahr << f.siegel;
        EXPECT_EQ(fenster.kannZurueck(), f.zurueck) << f.jahr << f.siegel;
        EXPECT_EQ(fenster.kannVor(), f.vor) << f.jahr << f.siegel;
    }
}

TEST(BestandsFenster, BlaetternBleibtInDenGrenzen)
{
    const FesterTag tag(QDate(2012, 1, 1));
    BestandsFenster siegel = BestandsFenster::Siegel();
    // 2012 opens at 2011, so the first step back reaches 2010 and the second has no effect.
    siegel.zurueck();
    siegel.zurueck();
    EXPECT_EQ(siegel.start(), 2010);
    siegel.vor();
    EXPECT_EQ(siegel.jahre(), (std::array<int, 4>{2011, 2012, 2013, 2014}));

    const FesterTag frueher(QDate(2007, 1, 1));
    BestandsFenster plaketten = BestandsFenster::Plaketten();
    plaketten.vor();
    plaketten.vor();
    EXPECT_EQ(plaketten.start(), 2008);
    plaketten.zurueck();
    EXPECT_EQ(plaketten.start(), 2007);
}
