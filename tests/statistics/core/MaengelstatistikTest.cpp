#include "StatistikFixture.h"

#include "statistics/core/Maengelstatistik.h"
#include "statistics/core/Statistikkategorien.h"

#include "platform/db/Error.h"

#include <map>

namespace {

// The months that hold inspections, with the values of every row; all other months are zeros.
struct Erwartung
{
    int jahr;
    int kategorie;
    std::map<int, QList<int>> monate; // month 1..12
};

// Worked out by hand from the fixture's records.
const std::vector<Erwartung>& Erwartungen()
{
    static const std::vector<Erwartung> erwartungen{
        // deleted (2024-01-25) left out; the NULL flag (01-10) and FALSE (01-20) count
        {2024, 0, {{1, {1, 0, 1, 1, 0, 1, 2, 1, 1, 1, 1}}}},
        // empty MangelSicht counts in the visual-check row
        {2024, 1, {{3, {0, 0, 0, 0, 1, 0, 0, 1, 1, 1, 0, 1, 0}}}},
        // empty PlaketteZugeteilt counts in neither seal row
        {2024, 2, {{3, {0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0, 1, 0, 0}}}},
        {2024, 3, {{6, {1, 0, 0, 0, 0, 0, 1, 1, 0, 1, 0}}}},
        {2024, 4, {{6, {0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 1}}}},
        {2024, 5, {{7, {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 1, 0}}}},
        // no result: neither passed nor failed
        {2024, 6, {{7, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0}}}},
        {2024, 7, {{9, {0, 1, 1, 1, 1, 0, 1, 0}}}},
        {2024, 8, {{12, {0, 1, 1, 1, 0, 1, 0, 1}}}},
        // every vehicle type, the old text of 09-10 included
        {2024,
         9,
         {{1, {2, 1, 1, 1, 1}},
          {3, {2, 1, 1, 1, 0}},
          {6, {2, 1, 1, 1, 1}},
          {7, {2, 1, 0, 2, 0}},
          {9, {2, 2, 0, 2, 0}},
          {12, {1, 0, 1, 0, 1}}}},
        // before 2010 the seal rows count motorcycles only
        {2009, 0, {{5, {1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0}}}},
        {2009, 1, {}},
        {2009, 2, {}},
        {2009, 3, {{11, {0, 1, 0, 0, 0, 1, 1, 0, 1, 0, 1}}}},
        {2009, 4, {}},
        {2009, 5, {}},
        {2009, 6, {}},
        {2009, 7, {{5, {1, 0, 0, 1, 1, 0, 1, 0}}}},
        {2009, 8, {}},
        {2009, 9, {{5, {2, 2, 0, 1, 0}}, {11, {1, 0, 1, 0, 1}}}},
        // a year without inspections
        {2023, 0, {}},
        {2023, 9, {}},
    };
    return erwartungen;
}

using MaengelstatistikTest = StatistikFixture;

TEST_F(MaengelstatistikTest, EveryCategoryGivesTheExpectedMatrix)
{
    Maengelstatistik statistik(datenbank);
    for (const Erwartung& e : Erwartungen()) {
        SCOPED_TRACE(testing::Message() << e.jahr << " category " << e.kategorie);
        statistik.Statistikjahr = e.jahr;
        const Kategorieergebnis ergebnis = statistik.KategorieBerechnen(e.kategorie);
        const qsizetype zeilen = Statistikkategorien().at(size_t(e.kategorie)).zeilen.size();
        ASSERT_EQ(ergebnis.werte.size(), 12);
        QList<int> summen(zeilen, 0);
        for (int monat = 1; monat <= 12; ++monat) {
            const auto it = e.monate.find(monat);
            const QList<int> erwartet = it != e.monate.end() ? it->second : QList<int>(zeilen, 0);
            EXPECT_EQ(ergebnis.werte.at(monat - 1), erwartet) << "month " << monat;
            for (int z = 0; z < zeilen; ++z)
                summen[z] += erwartet.at(z);
        }
        EXPECT_EQ(ergebnis.Summen(), summen);
        EXPECT_EQ(ergebnis.monatstexte.first(), QStringLiteral("Januar"));
        EXPECT_EQ(ergebnis.monatstexte.last(), QStringLiteral("Dezember"));
    }
}

TEST_F(MaengelstatistikTest, StartsAtTheCurrentYear)
{
    EXPECT_EQ(Maengelstatistik(datenbank).Statistikjahr, 2025);
}

TEST_F(MaengelstatistikTest, RefusesAMonthTableWithoutTheTwelveMonths)
{
    ausfuehren(QStringLiteral("DELETE FROM Monate WHERE Monat = 7"));
    Maengelstatistik statistik(datenbank);
    EXPECT_THROW(statistik.KategorieBerechnen(0), db::Error);
    ausfuehren(QStringLiteral("INSERT INTO Monate (Monat, Text) VALUES (7, 'Juli'), (13, 'Zusatz')"));
    EXPECT_THROW(statistik.KategorieBerechnen(9), db::Error);
}

TEST(Statistikkategorien, LabelsAndRowsOfEveryCategory)
{
    const struct
    {
        int kategorie;
        const char* text;
        int zeilen;
        int zeile;
        const char* zeilentext;
    } faelle[] = {
        {0, "Otto ohne Kat/mit U-Kat", 11, 8, "Nicht Bestanden"},
        {1, "Otto mit G-Kat", 13, 0, "keine"},
        {2, "Otto mit G-Kat und OBD", 16, 4, "Sichtprüfung Kontrollleuchte"},
        {3, "Diesel bis 3,5 t. zul.ges.Gew.", 11, 3, "Trübungswert"},
        {4, "Diesel über 3,5 t. zul.ges.Gew.", 11, 1, "Sichtprüfung (Bauteile, bis 31.12.2009)"},
        {5, "Diesel bis 3,5 t. zul.ges.Gew. mit OBD", 16, 15, "AU-Nachweissiegel nicht verklebt"},
        {6, "Diesel über 3,5 t. zul.ges.Gew. mit OBD", 16, 8, "Prüfbereitschaftstest"},
        {7, "Kraftrad ohne Kat/mit U-Kat", 8, 5, "Nicht bestanden"},
        {8, "Kraftrad mit G-Kat", 8, 1, "erhöhte Leerlaufdrehzahl"},
        {9, "Zusammenfassung alle Fahrzeuge", 5, 1, "Bestanden oder nach Reparatur bestanden"},
    };
    for (const auto& f : faelle) {
        const Statistikkategorie& k = Statistikkategorien().at(size_t(f.kategorie));
        EXPECT_EQ(k.text, QString::fromUtf8(f.text));
        EXPECT_EQ(k.zeilen.size(), f.zeilen) << f.kategorie;
        EXPECT_EQ(ZeilentextErmitteln(f.kategorie, f.zeile), QString::fromUtf8(f.zeilentext)) << f.kategorie;
    }
    EXPECT_EQ(ZeilentextErmitteln(0, 3), QStringLiteral("Schließwinkel"));
    // Beyond its rows the summary answers the row number, the others nothing.
    EXPECT_EQ(ZeilentextErmitteln(9, 5), QStringLiteral("5"));
    EXPECT_EQ(ZeilentextErmitteln(0, 11), std::nullopt);
    EXPECT_EQ(ZeilentextErmitteln(9, -1), std::nullopt);
}

} // namespace
