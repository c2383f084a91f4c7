/*
 * Checks the monthly counts of every category against matrices worked out by hand, and then that
 * they stay the same when all categories are computed together, when the table grows and when
 * deletion flags are stored as text. Each computation uses the Statistikjahr set on the object
 * before it. How a year is read depends on its share of the table, which SQLite's counter of
 * scanned rows makes visible. The last test checks the labels and needs no database.
 */
#include "StatistikFixture.h"

#include "statistics/core/Maengelstatistik.h"
#include "statistics/core/Statistikkategorien.h"

#include "platform/db/Error.h"

#include <sqlite3.h>

#include <functional>
#include <map>

namespace {

// The months that hold inspections, with the values of every row; all other months are zeros.
struct Erwartung
{
    int jahr;
    int kategorie;
    // Each list has one value per row of the category, in row order, and must be complete, because
    // the test adds the values up by row index. An empty map expects a year of zeros.
    std::map<int, QList<int>> monate; // month 1..12
};

// Worked out by hand from the fixture's records.
const std::vector<Erwartung>& Erwartungen()
{
    // The first entry reads: category 0 of 2024 has inspections in January alone, where row 0
    // counts 1, row 1 counts 0 and row 6 counts 2.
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

class MaengelstatistikTest : public StatistikFixture
{
protected:
    // 500 inspections of 2015: each year of the fixture becomes a small share of the table.
    void andereJahre()
    {
        // The recursion counts i from 1 to 500 and yields one equal row for each. No expected
        // matrix covers 2015, so the hand-made figures stay valid after this.
        ausfuehren(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                                  "INSERT INTO AUPruefung (FahrzeugArt, PruefungDatum, PruefungJahr, PruefungMonat) "
                                  "SELECT 'Otto mit G-Kat', '2015-03-01', 2015, 3 FROM n"));
    }
};

TEST_F(MaengelstatistikTest, EveryCategoryGivesTheExpectedMatrix)
{
    Maengelstatistik statistik(datenbank);
    // One object computes all the entries in turn, so a figure carried over from an earlier year
    // or category would show.
    for (const Erwartung& e : Erwartungen()) {
        SCOPED_TRACE(testing::Message() << e.jahr << " category " << e.kategorie);
        statistik.Statistikjahr = e.jahr;
        const Kategorieergebnis ergebnis = statistik.KategorieBerechnen(e.kategorie);
        const qsizetype zeilen = Statistikkategorien().at(size_t(e.kategorie)).zeilen.size();
        ASSERT_EQ(ergebnis.werte.size(), 12);
        QList<int> summen(zeilen, 0);
        for (int monat = 1; monat <= 12; ++monat) {
            const auto it = e.monate.find(monat);
            // A month that is not listed is compared too, with a zero for each row, so an
            // inspection counted in the wrong month fails twice.
            const QList<int> erwartet = it != e.monate.end() ? it->second : QList<int>(zeilen, 0);
            EXPECT_EQ(ergebnis.werte.at(monat - 1), erwartet) << "month " << monat;
            for (int z = 0; z < zeilen; ++z)
                summen[z] += erwartet.at(z);
        }
        // The yearly sums add the months row by row: in the 2024 summary, row 0 gives 2 + 2 + 2 +
        // 2 + 2 + 1 = 11.
        EXPECT_EQ(ergebnis.Summen(), summen);
        EXPECT_EQ(ergebnis.monatstexte.first(), QStringLiteral("Januar"));
        EXPECT_EQ(ergebnis.monatstexte.last(), QStringLiteral("Dezember"));
    }
}

TEST_F(MaengelstatistikTest, AllCategoriesTogetherGiveTheFiguresOfEachWhicheverWayTheYearIsRead)
{
    // Rows the vehicle types leave out: an empty vehicle type and a month outside the year's twelve.
    ausfuehren(QStringLiteral("INSERT INTO AUPruefung (FahrzeugArt, PruefungDatum, PruefungJahr, PruefungMonat, "
                              "PruefungBestanden, PlaketteZugeteilt) VALUES (NULL, '2024-05-02', 2024, 5, 1, 1), "
                              "('Otto mit G-Kat', '2024-05-03', 2024, 13, 1, 1)"));
    // The month 13 falls into none of the twelve columns, so that row must not show up in any
    // figure.
    Maengelstatistik statistik(datenbank);
    // Compares the joint computation with the single ones for each year and also returns all the
    // values, so that two runs can be compared with each other.
    const auto alleJahre = [&statistik] {
        QList<QList<QList<int>>> werte;
        for (const int jahr : {2009, 2023, 2024}) {
            SCOPED_TRACE(jahr);
            statistik.Statistikjahr = jahr;
            const auto alle = statistik.AlleKategorienBerechnen();
            for (int k = 0; k < StatistikkategorieAnzahl; ++k) {
                EXPECT_EQ(alle.at(size_t(k)).kategorie, k);
                EXPECT_EQ(alle.at(size_t(k)).werte, statistik.KategorieBerechnen(k).werte) << "category " << k;
                werte << alle.at(size_t(k)).werte;
            }
        }
        return werte;
    };
    // The fixture's years are most of the table: they are read in one pass over it.
    const QList<QList<QList<int>>> vorher = alleJahre();
    statistik.Statistikjahr = 2024;
    // Months count from 0 here, so 4 is May. The expected summary of 2024 has nothing in May, so
    // the 1 can only come from the inspection with the NULL type.
    EXPECT_EQ(statistik.KategorieBerechnen(KategorieZusammenfassung).Wert(4, 0), 1); // May: the empty type
    // Now they are a small share, found type by type through the index.
    andereJahre();
    // In SQL an equality matches no NULL, so the inspection without a type is the one a search by
    // type would lose; equal values show that it is still found.
    EXPECT_EQ(alleJahre(), vorher);
}

// The rows that full table scans stepped through while the work ran.
int gescannteZeilen(db::Database& datenbank, const std::function<void()>& arbeit)
{
    int zeilen = 0;
    // The profile event comes when a statement has finished and its counter is complete. The final
    // 1 sets the counter back to zero, so a statement that is run again does not add its earlier
    // steps a second time. Rows found through an index are not counted.
    const auto beendet = [](unsigned, void* summe, void* anweisung, void*) {
        *static_cast<int*>(summe) +=
            sqlite3_stmt_status(static_cast<sqlite3_stmt*>(anweisung), SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
        return 0;
    };
    sqlite3_trace_v2(datenbank.handle(), SQLITE_TRACE_PROFILE, beendet, &zeilen);
    arbeit();
    // Ends the trace, which points to the local counter.
    sqlite3_trace_v2(datenbank.handle(), 0, nullptr, nullptr);
    return zeilen;
}

TEST_F(MaengelstatistikTest, ReadsASmallYearThroughTheIndexAndALargeOneInOnePass)
{
    andereJahre();
    Maengelstatistik statistik(datenbank);
    // 2024 has only a few inspections beside the 500 of 2015. Fewer than 100 scanned rows rule out
    // a pass over the whole table but leave room for small tables that are read in full.
    statistik.Statistikjahr = 2024;
    for (int k = 0; k < StatistikkategorieAnzahl; ++k)
        EXPECT_LT(gescannteZeilen(datenbank, [&] { statistik.KategorieBerechnen(k); }), 100) << "category " << k;
    EXPECT_LT(gescannteZeilen(datenbank, [&] { statistik.AlleKategorienBerechnen(); }), 100);

    statistik.Statistikjahr = 2015;
    const int einmal = gescannteZeilen(datenbank, [&] { statistik.AlleKategorienBerechnen(); });
    // More than 500 shows that the table was read from end to end, fewer than 600 that it happened
    // once: two passes would need at least 1000.
    EXPECT_GT(einmal, 500);
    EXPECT_LT(einmal, 600);
}

TEST_F(MaengelstatistikTest, DeletionFlagsWrittenAsTextCountAsTheFieldReadsThem)
{
    Maengelstatistik statistik(datenbank);
    const auto alleKategorien = [&statistik] {
        QList<QList<QList<int>>> werte;
        for (const int jahr : {2009, 2024}) {
            statistik.Statistikjahr = jahr;
            for (int k = 0; k < StatistikkategorieAnzahl; ++k)
                werte << statistik.KategorieBerechnen(k).werte;
        }
        return werte;
    };
    const QList<QList<QList<int>>> vorher = alleKategorien();
    // 1 becomes ' True', with a leading space and mixed case, and other values become 'FALSE';
    // NULL stays NULL, because an empty flag is a case of its own. Compared with the number 0, the
    // text 'FALSE' is unequal, so a plain numeric test would drop inspections that count.
    ausfuehren(QStringLiteral("UPDATE AUPruefung SET PruefungGeloescht = CASE PruefungGeloescht WHEN 1 THEN ' True' "
                              "ELSE 'FALSE' END WHERE PruefungGeloescht IS NOT NULL"));
    EXPECT_EQ(alleKategorien(), vorher);
}

TEST_F(MaengelstatistikTest, StartsAtTheCurrentYear)
{
    // The fixture's newest inspections are from 2024, so 2025 cannot have been taken from the
    // table.
    EXPECT_EQ(Maengelstatistik(datenbank).Statistikjahr, 2025);
}

TEST_F(MaengelstatistikTest, RefusesAMonthTableWithoutTheTwelveMonths)
{
    // Eleven months are refused, since each month needs its column in the matrix.
    ausfuehren(QStringLiteral("DELETE FROM Monate WHERE Monat = 7"));
    Maengelstatistik statistik(datenbank);
    EXPECT_THROW(statistik.KategorieBerechnen(0), db::Error);
    // July is back, but the extra row 13 makes thirteen, so too many months are refused as well,
    // this time for the summary.
    ausfuehren(QStringLiteral("INSERT INTO Monate (Monat, Text) VALUES (7, 'Juli'), (13, 'Zusatz')"));
    EXPECT_THROW(statistik.KategorieBerechnen(9), db::Error);
}

TEST(Statistikkategorien, LabelsAndRowsOfEveryCategory)
{
    // zeilen is the number of rows of the category; zeile picks a single row whose label is
    // compared. Similar labels differ in detail, such as "Nicht Bestanden" in category 0 and
    // "Nicht bestanden" in category 7, so they cannot be shared.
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
    // Row 11 is the first one past the end of category 0. A negative row gives nothing even in the
    // summary, so the number is an answer only past the end.
    EXPECT_EQ(ZeilentextErmitteln(0, 11), std::nullopt);
    EXPECT_EQ(ZeilentextErmitteln(9, -1), std::nullopt);
}

} // namespace
