/*
 * Checks how the choices in the filter boxes become an SQL condition, how a click on a column
 * changes the sort order, and what the boxes and booking dialogs offer. The first tests compare
 * texts and short codes without a database. The later ones write journal rows and count what a
 * table returns under the built filter, so the condition and its bound values are also tried on
 * real data.
 */
#include "records/core/BuchungsGruende.h"
#include "records/core/PlakettenFilter.h"

#include "platform/db/Table.h"

#include "StockTestUmgebung.h"

#include <gtest/gtest.h>

TEST(PlakettenFilter, FilterTextBilden)
{
    // Used when no kind is chosen; it keeps uses (AU, FS) out of the list. The blank at the end
    // belongs to the text.
    const QString beide = "((Art='SA') or (Art='ZU')) ";
    // Conditions come in a fixed order: reason, date, sticker year, kind, type. Reason and years
    // are bound as parameters, while kind and type are translated into short codes inside the
    // text. An empty entry and "(ALLE)" restrict nothing, just like "(alle)". In the last case the
    // quotes stay in the parameter and the text does not change.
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
    // Needs one code for each list entry after the first, in list order; hence the i - 1 below.
    const QStringList kuerzel{"NS", "F4", "F3", "F2", "RS"};
    for (int i = 1; i < liste.size(); ++i)
        EXPECT_EQ(TypKuerzelErmitteln(liste[i]), kuerzel[i - 1]) << liste[i].toStdString();
    EXPECT_EQ(TypKuerzelErmitteln(AlleEintraege), std::nullopt);
}

TEST(PlakettenFilter, SpaltenSortierung)
{
    // An order is either a named index or a list of fields, and the other part is empty.
    const Listenordnung sortierung{SortierungIndex, {}};
    const Listenordnung nachTyp{{}, "Typ;Datum"};
    // Datum switches back and forth: from the named index to "Typ;Datum", and from a field order
    // to the index. Typ, PlakettenJahr and Art take Datum as second key, Anzahl and Erlaeuterung
    // stand alone. A name that is not offered for sorting gives no order at all, even if it is a
    // real column such as AUPruefungID.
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
        // Stops before a missing expectation would be dereferenced below; index and felder are
        // either both set or both empty.
        ASSERT_EQ(ordnung.has_value(), f.index.has_value()) << f.feld.toStdString();
        if (ordnung) {
            EXPECT_EQ(ordnung->indexName, *f.index) << f.feld.toStdString();
            EXPECT_EQ(ordnung->indexFelder, *f.felder) << f.feld.toStdString();
        }
    }
}

namespace {

using Filterdaten = StockDaten;

// Returns the number of rows the table shows under the filter, with text and parameters set before
// it is opened.
int gefiltert(db::Database& db, const Filterausdruck& filter)
{
    db::Table t(db, "AUPlaketten");
    t.SetIndexName(SortierungIndex);
    t.SetFilter(filter.text, filter.parameter);
    t.SetFiltered(true);
    t.Open();
    return t.RecordCount();
}

} // namespace

TEST_F(Filterdaten, SchwierigeGruendeSindNurText)
{
    // A quote would end an SQL text, and % and _ are wildcards in LIKE. The reason has to match
    // whole and literally, so "5%" finds nothing although "50%" is stored.
    const QStringList gruende{"O'Brien", "50%", "Überbestand", "Kauf", "x' or '1'='1", "_"};
    for (const QString& g : gruende)
        zeile({"NS", "SA", -1, 2024, std::nullopt, std::nullopt, QDate(2024, 5, 1), g});
    // This use shares its reason with two other rows but never shows: "Kauf" finds 2, and no
    // restriction finds 6 + 1 = 7.
    zeile({"NS", "AU", -1, 2024, std::nullopt, 4, QDate(2024, 5, 1), QStringLiteral("Kauf")});
    zeile({"RS", "ZU", 5, std::nullopt, std::nullopt, std::nullopt, QDate(2023, 5, 1), QStringLiteral("Kauf")});

    const struct {
        PlakettenFilterAuswahl auswahl;
        int zeilen;
    } faelle[] = {
        {{"(alle)", "(alle)", "(alle)", "(alle)", "(alle)"}, 7},
        {{"(alle)", "(alle)", "(alle)", "(alle)", "O'Brien"}, 1},
        {{"(alle)", "(alle)", "(alle)", "(alle)", "50%"}, 1},
        {{"(alle)", "(alle)", "(alle)", "(alle)", "5%"}, 0},
        {{"(alle)", "(alle)", "(alle)", "(alle)", "Überbestand"}, 1},
        {{"(alle)", "(alle)", "(alle)", "(alle)", "x' or '1'='1"}, 1},
        {{"(alle)", "(alle)", "(alle)", "(alle)", "Kauf"}, 2},
        {{"(alle)", "2023", "(alle)", "(alle)", "(alle)"}, 1},
        {{"Nachweissiegel", "2024", "2024", "Sonderabgang", "Kauf"}, 1},
        {{"Kfz-Klebesiegel", "(alle)", "(alle)", "Zugang", "(alle)"}, 1},
        {{"Feinstaubplaketten rot", "(alle)", "(alle)", "(alle)", "(alle)"}, 0},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(gefiltert(m_db, FilterTextBilden(f.auswahl)), f.zeilen) << f.auswahl.grund.toStdString();
    EXPECT_EQ(gefiltert(m_db, {PlakettenDefaultfilter, {}}), 7);
}

TEST_F(Filterdaten, ListenFuellen)
{
    zeile({"NS", "ZU", 10, 2012, std::nullopt, std::nullopt, QDate(2022, 5, 1)});
    zeile({"PL", "SA", -1, 2009, std::nullopt, std::nullopt, QDate(2024, 5, 1)});
    zeile({"RS", "ZU", 3, std::nullopt, std::nullopt, std::nullopt, QDate(2024, 6, 1)});
    zeile({"NS", "AU", -1, 2030, std::nullopt, 8, QDate(2030, 1, 1)}); // uses do not count
    const PlakettenFilterListen listen = ListenFuellen(m_db);
    // Each year appears once, newest first. The RS row has no sticker year and adds nothing to
    // jahreszahl.
    EXPECT_EQ(listen.datum, (QStringList{"(alle)", "2024", "2022"}));
    EXPECT_EQ(listen.jahreszahl, (QStringList{"(alle)", "2012", "2009"}));
    // Guards the access to entry 1 below. The rows above name no reason, so the list does not
    // depend on them.
    ASSERT_GT(listen.grund.size(), 2);
    EXPECT_EQ(listen.grund.first(), "(alle)");
    EXPECT_EQ(listen.grund[1], "Kauf");
}

TEST_F(Filterdaten, GruendeDerDialoge)
{
    // The order is checked too, since lists compare position by position. The second argument
    // picks the list: true for intake, false for special issue.
    const QList<Buchungsgrund> zugang{{"Kauf", false}, {"Anfangsbestand", false}, {"Korrektur", true}};
    EXPECT_EQ(BuchungsgruendeLaden(m_db, true), zugang);
    const QList<Buchungsgrund> abgang{
        {"Beschädigung", false}, {"Ersatz", true}, {"Fehleingabe", false}, {"Sonstiges", true}, {"Verlust", false}};
    EXPECT_EQ(BuchungsgruendeLaden(m_db, false), abgang);
}
