#include "records/core/PlakettenFilter.h"

#include <gtest/gtest.h>

TEST(PlakettenFilter, FilterTextBilden)
{
    const QString beide = "((Art='SA') or (Art='ZU')) ";
    const struct {
        PlakettenFilterAuswahl auswahl;
        Filterausdruck erwartet;
    } faelle[] = {
        {{"(alle)", "(alle)", "(alle)", "(alle)", "(alle)"}, {beide, {}}},
        {{"", "", "", "", ""}, {beide, {}}},
        {{"Kfz-Klebesiegel", "(ALLE)", "2010", "Zugang", "(alle)"},
         {"PlakettenJahr = :jahreszahl and Art = 'ZU' and Typ = 'RS'", {{"jahreszahl", 2010}}}},
        {{"Feinstaubplaketten grün", "2024", "(alle)", "Sonderabgang", "Verlust"},
         {"ArtSonderabgang = :grund and EXTRACT(YEAR FROM Datum) = :datum and Art = 'SA' and Typ = 'F4'",
          {{"grund", "Verlust"}, {"datum", 2024}}}},
        {{"(alle)", "(alle)", "(alle)", "(alle)", "O'Brien' or '1'='1"},
         {"ArtSonderabgang = :grund and " + beide, {{"grund", "O'Brien' or '1'='1"}}}},
    };
    for (const auto& f : faelle) {
        const Filterausdruck filter = FilterTextBilden(f.auswahl);
        EXPECT_EQ(filter.text, f.erwartet.text);
        EXPECT_EQ(filter.parameter, f.erwartet.parameter) << filter.text.toStdString();
    }
}

TEST(PlakettenFilter, TypKuerzelDerAuswahlliste)
{
    const QStringList liste = TypAuswahlListe();
    ASSERT_EQ(liste.first(), AlleEintraege);
    const QStringList kuerzel{"NS", "F4", "F3", "F2", "RS"};
    for (int i = 1; i < liste.size(); ++i)
        EXPECT_EQ(TypKuerzelErmitteln(liste[i]), kuerzel[i - 1]) << liste[i].toStdString();
    EXPECT_EQ(TypKuerzelErmitteln(AlleEintraege), std::nullopt);
}

TEST(PlakettenFilter, SpaltenSortierung)
{
    const Listenordnung sortierung{SortierungIndex, {}};
    const Listenordnung nachTyp{{}, "Typ;Datum"};
    const struct {
        QString feld;
        Listenordnung aktuell;
        std::optional<QString> index, felder;
    } faelle[] = {
        {"Typ", sortierung, "", "Typ;Datum"},
        {"PlakettenJahr", sortierung, "", "PlakettenJahr;Datum"},
        {"Art", nachTyp, "", "Art;Datum"},
        {"Anzahl", sortierung, "", "Anzahl"},
        {"Erlaeuterung", sortierung, "", "Erlaeuterung"},
        {"Datum", sortierung, "", "Typ;Datum"},
        {"Datum", nachTyp, SortierungIndex, ""},
        {"ID; DROP TABLE AUPlaketten", sortierung, std::nullopt, std::nullopt},
        {"AUPruefungID", sortierung, std::nullopt, std::nullopt},
    };
    for (const auto& f : faelle) {
        const auto ordnung = SpaltenSortierung(f.feld, f.aktuell);
        ASSERT_EQ(ordnung.has_value(), f.index.has_value()) << f.feld.toStdString();
        if (ordnung) {
            EXPECT_EQ(ordnung->indexName, *f.index) << f.feld.toStdString();
            EXPECT_EQ(ordnung->indexFelder, *f.felder) << f.feld.toStdString();
        }
    }
}
