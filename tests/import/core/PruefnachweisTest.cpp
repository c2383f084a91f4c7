/*
 * Fills the verdict lists of a Pruefnachweis and checks how they are folded into single results.
 * An entry is 1 for passed, 0 for failed and -1 for no statement; a 0 outweighs the 1s beside it,
 * and a list without statements stays at -1. Funktionspruefung applies the same rule across eleven
 * of the lists.
 */
#include "import/core/Pruefnachweis.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Pruefnachweis, FoldsEachListIntoOneVerdict)
{
    struct Fall
    {
        std::vector<int> eintraege;
        int gefaltet;
        // Asks for a defect and so turns the verdict round: {1, 0} folds to 0 for Lambda and to 1
        // here, while an empty list gives -1 for both.
        int sichtmangel;
    };
    const std::vector<Fall> faelle = {
        {{}, -1, -1},     {{1}, 1, 0},         {{-1, 1, -1}, 1, 0},
        {{1, 0}, 0, 1},   {{-1, -1, 0}, 0, 1}, {{1, 1, 1, 1, 1, 1, 1, 1, 0}, 0, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::PrintToString(f.eintraege));
        Pruefnachweis p;
        for (std::size_t i = 0; i < f.eintraege.size(); ++i) {
            p.liste(Urteilsliste::Lambda)[i] = f.eintraege[i];
            p.liste(Urteilsliste::Sichtmangel)[i] = f.eintraege[i];
        }
        EXPECT_EQ(p.Lambda(), f.gefaltet);
        EXPECT_EQ(p.Sichtmangel(), f.sichtmangel);
    }
}

TEST(Pruefnachweis, FunctionCheckCoversItsElevenPositions)
{
    EXPECT_EQ(Pruefnachweis().Funktionspruefung(), -1);
    const std::vector<Urteilsliste> teil = {
        Urteilsliste::Leerlaufdrehzahl, Urteilsliste::Zuendzeitpunkt, Urteilsliste::Schliesswinkel,
        Urteilsliste::COLeerlauf, Urteilsliste::ErhoehterLeerlauf, Urteilsliste::Lambda,
        Urteilsliste::COErhoehterLeerlauf, Urteilsliste::Regelkreis, Urteilsliste::OBDPruefung,
        Urteilsliste::Abregeldrehzahl, Urteilsliste::Truebungswert,
    };
    for (Urteilsliste l : teil) {
        SCOPED_TRACE(static_cast<int>(l));
        Pruefnachweis p;
        p.liste(Urteilsliste::Leerlaufdrehzahl)[0] = 1;
        EXPECT_EQ(p.Funktionspruefung(), 1);
        // The 0 is written at position 3, so the check has to look past the first entry. For
        // Leerlaufdrehzahl the 1 and the 0 stand in the same list.
        p.liste(l)[3] = 0;
        EXPECT_EQ(p.Funktionspruefung(), 0);
    }
    for (Urteilsliste l : {Urteilsliste::SichtpruefungBauteile, Urteilsliste::MILStatus, Urteilsliste::Sichtmangel,
                           Urteilsliste::Fehlerspeicher, Urteilsliste::Pruefbereitschaft, Urteilsliste::Sondentest}) {
        SCOPED_TRACE(static_cast<int>(l));
        Pruefnachweis p;
        // A failure in one of these lists must leave the function check without a verdict, not
        // turn it into a 0.
        p.liste(l)[0] = 0;
        EXPECT_EQ(p.Funktionspruefung(), -1);
    }
}
