/*
 * Checks the rules for seal numbers with plain values and no database: how a number is displayed,
 * which ranges may be entered, and how a range becomes list entries. The functions build on each
 * other, since the maker's mark and the padded number form the text that each entry carries. Most
 * tests run through a table of cases whose values sit right at a limit, so a limit changed in the
 * code needs its neighbouring cases changed here.
 */
#include "records/core/SiegelNummer.h"

#include <gtest/gtest.h>

// The length is a minimum number of digits and never cuts a number off: 42 with length 6 becomes
// 000042, while 1234567 keeps its seven digits.
TEST(SiegelNummer, AnzeigeWirdAufdieLaengeAufgefuellt)
{
    const struct {
        QString hersteller;
        qint64 nummer;
        int laenge;
        QString erwartet;
    } faelle[] = {
        {"A", 42, 6, "A000042"},
        {"A", 1234567, 6, "A1234567"},
        {"A-BC", 7, 4, "A-BC0007"},
        {"B", 123456, 6, "B123456"},
        {"A", 5, 0, "A5"},                                      // a nonsense length pads nothing
        {"A", 5, 1000000, "A000000000000000005"},              // and never grows without bound
        {"A", 2147483647, 6, "A2147483647"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(SiegelNummerAnzeige(f.hersteller, f.nummer, f.laenge), f.erwartet) << f.nummer << " " << f.laenge;
}

// Padding is what lets a sort by text follow the numbers: without it "A10" would come before "A9".
// This holds while the numbers have no more digits than the length.
TEST(SiegelNummer, TextfolgeEntsprichtZahlenfolgeJeHersteller)
{
    EXPECT_LT(SiegelNummerAnzeige("A", 9, 6), SiegelNummerAnzeige("A", 10, 6));
    EXPECT_LT(SiegelNummerAnzeige("A", 99999, 6), SiegelNummerAnzeige("A", 100000, 6));
}

// Only "maxzumin", in whatever case, selects the descending order. An empty or unknown setting
// falls back to ascending.
TEST(SiegelNummer, Reihenfolge)
{
    EXPECT_EQ(NummernReihenfolgeLesen("maxzumin"), NummernReihenfolge::MaxZuMin);
    EXPECT_EQ(NummernReihenfolgeLesen("MaxZuMin"), NummernReihenfolge::MaxZuMin);
    EXPECT_EQ(NummernReihenfolgeLesen("minzumax"), NummernReihenfolge::MinZuMax);
    EXPECT_EQ(NummernReihenfolgeLesen(""), NummernReihenfolge::MinZuMax);
    EXPECT_EQ(NummernReihenfolgeLesen("irgendwas"), NummernReihenfolge::MinZuMax);
}

// Letters are turned to upper case and the second part is joined with a dash. A blank second part
// counts as none, so no dangling dash appears.
TEST(SiegelNummer, HerstellerKennzeichen)
{
    EXPECT_EQ(HerstellerKennzeichen("a", ""), "A");
    EXPECT_EQ(HerstellerKennzeichen("A", "bc"), "A-BC");
    EXPECT_EQ(HerstellerKennzeichen("A", " "), "A");
}

// Adding is allowed only with both limits present and above zero, a start no greater than the end,
// and a letter that is not blank. A range of one number is enough.
TEST(SiegelNummer, HinzufuegenFreigeben)
{
    const struct {
        std::optional<qint64> von, bis;
        QString buchstabe;
        bool frei;
    } faelle[] = {
        {100, 100, "A", true},   {1, 1000, "A", true},    {100, 99, "A", false}, {0, 10, "A", false},
        {10, 0, "A", false},     {std::nullopt, 10, "A", false}, {10, std::nullopt, "A", false},
        {1, 10, "", false},      {1, 10, " ", false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(HinzufuegenFreigeben(f.von, f.bis, f.buchstabe), f.frei)
            << f.von.value_or(-1) << ".." << f.bis.value_or(-1) << " '" << f.buchstabe.toStdString() << "'";
}

// An end that is missing or 0 takes over the start, giving a range of one number. An end already
// entered, such as 250, is kept.
TEST(SiegelNummer, BisNachVonVerlassen)
{
    EXPECT_EQ(BisNachVonVerlassen(100, std::nullopt), 100);
    EXPECT_EQ(BisNachVonVerlassen(100, 0), 100);
    EXPECT_EQ(BisNachVonVerlassen(100, 250), 250);
}

// Both ends count, so 1 to 1000 is 1000 numbers and passes without a question, while 1001 asks. Up
// to 100000 numbers are accepted. The highest number allowed is 2147483647, even in a short range.
TEST(SiegelNummer, BereichsgrenzenUndNachfrage)
{
    const struct {
        Nummernbereich bereich;
        bool abgelehnt;
        bool nachfrage;
    } faelle[] = {
        {{100, 100}, false, false},
        {{1, 1000}, false, false},
        {{1, 1001}, false, true},
        {{1, 100000}, false, true},
        {{1, 100001}, true, true},
        {{0, 5}, true, false},
        {{2147483640, 2147483647}, false, false},
        {{2147483640, 2147483648}, true, false},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(NummernbereichAblehnung(f.bereich).has_value(), f.abgelehnt) << f.bereich.von << ".." << f.bereich.bis;
        EXPECT_EQ(NummernbereichNachfragen(f.bereich), f.nachfrage) << f.bereich.von << ".." << f.bereich.bis;
    }
}

// Both ends are included, so 9 to 11 gives three entries. A range that runs backwards gives an
// empty list and no error.
TEST(SiegelNummer, BereichWirdZuEintraegen)
{
    const QList<NummernEintrag> erwartet{{"A-B", "A-B000009", 9}, {"A-B", "A-B000010", 10}, {"A-B", "A-B000011", 11}};
    EXPECT_EQ(NummernbereichEintraege("A-B", {9, 11}, 6), erwartet);
    EXPECT_EQ(NummernbereichEintraege("A", {100, 100}, 6).size(), 1);
    EXPECT_TRUE(NummernbereichEintraege("A", {5, 4}, 6).isEmpty());
}
