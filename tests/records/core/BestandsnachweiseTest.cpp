/*
 * Checks the yearly stock reports for stickers, seals, motor vehicle seals and particulate
 * stickers. Each test books journal rows inside and around the report year and compares opening
 * stock, monthly intake and outflow, running stock and yearly sums. Rows before the year go into
 * the opening stock, rows after it are ignored, and outflow is reported as a positive amount
 * although it is booked negative. Month indexes start at 0, while the helper for expected values
 * takes months from 1.
 */
#include "records/core/Bestandsnachweise.h"

#include "Journaldaten.h"
#include "StockTestUmgebung.h"

using journaldaten::Buchen;

namespace {

using Nachweistest = StockDaten;

// The column of a matrix over the twelve months.
template <int Spalten>
std::array<int, 12> spalte(const Monatswerte<Spalten>& werte, int i)
{
    // The matrix is addressed by month first and column second, so a column has to be gathered row
    // by row.
    std::array<int, 12> s{};
    for (int m = 0; m < 12; ++m)
        s[m] = werte[m][i];
    return s;
}

// Builds twelve expected values from pairs of month and value, each holding until the next pair.
// {{1, 5}, {12, 15}} means 5 from January to November and 15 in December.
std::array<int, 12> monate(std::initializer_list<std::pair<int, int>> abMonat)
{
    // Months before the first pair stay 0, and an empty list gives twelve zeros.
    std::array<int, 12> s{};
    // Each pair fills up to December and a later one overwrites that tail, so the pairs must be
    // given with ascending months.
    for (auto [monat, wert] : abMonat)
        for (int m = monat - 1; m < 12; ++m)
            s[m] = wert;
    return s;
}

} // namespace

TEST_F(Nachweistest, PlakettenJeJahrDerVierPlakettenjahre)
{
    const QString PL = QStringLiteral("PL");
    // The columns of the 2008 report are the sticker years 2008 to 2011. The two rows of 2007 make
    // the opening stock of the first: 30 - 5 = 25.
    Buchen(m_db, {PL, "ZU", 30, 2008, QDate(2007, 11, 20)});  // opening stock of 2008
    Buchen(m_db, {PL, "SA", -5, 2008, QDate(2007, 12, 1)});
    Buchen(m_db, {PL, "AU", -1, 2008, QDate(2008, 1, 15)});
    Buchen(m_db, {PL, "AU", -1, 2008, QDate(2008, 1, 20)});
    Buchen(m_db, {PL, "ZU", 40, 2009, QDate(2008, 3, 1)});
    Buchen(m_db, {PL, "SA", -3, 2009, QDate(2008, 3, 10)});
    Buchen(m_db, {PL, "ZU", 100, 2010, QDate(2008, 3, 5)});
    Buchen(m_db, {std::nullopt, "ZU", 10, 2011, QDate(2008, 12, 31)}); // a row without a kind is a sticker
    Buchen(m_db, {QStringLiteral(""), "ZU", 5, 2011, QDate(2007, 5, 1)});       // so is one with an empty kind
    // From here on no row may change the report: sticker years outside the four columns, a booking
    // after the year, and another kind.
    Buchen(m_db, {PL, "AU", -1, 2007, QDate(2008, 6, 1)});             // sticker year before J
    Buchen(m_db, {PL, "ZU", 50, 2012, QDate(2008, 4, 1)});             // J + 4
    // A year beyond the columns must not leak into the opening stock either, although the booking
    // date would fit.
    Buchen(m_db, {PL, "ZU", 60, 2012, QDate(2007, 4, 1)});
    Buchen(m_db, {PL, "ZU", 7, 2008, QDate(2009, 1, 1)});              // after the year
    Buchen(m_db, {"NS", "ZU", 9, 2010, QDate(2008, 3, 5)});            // another kind

    const Plakettennachweis n = PlakettennachweisBerechnen(m_db, 2008);
    // The heading is the sticker year without its century, as a number: 2008 gives 8, not 08.
    EXPECT_EQ(n.ziffer(0), 8);
    EXPECT_EQ(n.ziffer(2), 10);
    // The last column opens with the 5 booked under an empty kind in 2007.
    EXPECT_EQ(n.anfangsbestand, (std::array<int, 4>{25, 0, 0, 5}));
    EXPECT_EQ(n.summeZugaenge, (std::array<int, 4>{0, 40, 100, 10}));
    // Use and special issue both count as outflow: two uses in the first column, one special issue
    // of 3 in the second.
    EXPECT_EQ(n.summeAbgaenge, (std::array<int, 4>{2, 3, 0, 0}));
    // Opening plus intake minus outflow per column: 25 + 0 - 2 = 23, 0 + 40 - 3 = 37, 0 + 100 - 0
    // = 100, 5 + 10 - 0 = 15.
    EXPECT_EQ(n.endbestand, (std::array<int, 4>{23, 37, 100, 15}));

    EXPECT_EQ(n.abgang[0][0], 2);
    EXPECT_EQ(n.zugang[2][1], 40);
    EXPECT_EQ(n.abgang[2][1], 3);
    EXPECT_EQ(n.zugang[2][2], 100) << "March, column of sticker year 2010";
    EXPECT_EQ(n.zugang[11][3], 10);
    // Outflow belongs to its month alone, so the expected 2 is set back to 0 from February; the
    // stocks below run on instead.
    EXPECT_EQ(spalte<4>(n.abgang, 0), monate({{1, 2}, {2, 0}}));
    EXPECT_EQ(spalte<4>(n.bestand, 0), monate({{1, 23}}));
    EXPECT_EQ(spalte<4>(n.bestand, 1), monate({{3, 37}}));
    EXPECT_EQ(spalte<4>(n.bestand, 2), monate({{3, 100}}));
    // The opening stock is carried through the months without bookings until the intake on 31
    // December, the last day that still counts.
    EXPECT_EQ(spalte<4>(n.bestand, 3), monate({{1, 5}, {12, 15}}));
    EXPECT_EQ(spalte<4>(n.zugang, 0), monate({})) << "no intake of sticker year 2008 in 2008";
    // Running stock and closing stock must agree for each column.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(n.bestand[11][i], n.endbestand[i]) << "December is the closing stock, column " << i;
}

TEST_F(Nachweistest, SiegelSpaltenNachBerichtsjahr)
{
    const struct
    {
        // The columns run from the year before the report to the year after it, but start no
        // earlier than 2010. 2009 leaves just 2010, 2010 leaves two, and from 2011 on there are
        // three.
        int jahr;
        int spalten;
        // Unused columns have an empty heading.
        QStringList ziffern;
    } faelle[] = {
        {2009, 1, {"2010/ohne", "", ""}},
        {2010, 2, {"2010/ohne", "2011", ""}},
        {2011, 3, {"2010/ohne", "2011", "2012"}},
        {2012, 3, {"2011", "2012", "2013"}},
    };
    for (const auto& f : faelle) {
        // No rows are booked: number and headings of the columns depend on the report year alone.
        const Siegelnachweis n = SiegelnachweisBerechnen(m_db, f.jahr);
        EXPECT_EQ(n.spalten, f.spalten) << f.jahr;
        EXPECT_EQ((QStringList{n.ziffer(0), n.ziffer(1), n.ziffer(2)}), f.ziffern) << f.jahr;
    }
}

TEST_F(Nachweistest, SiegelJeSiegeljahr)
{
    const QString NS = QStringLiteral("NS");
    // Seal year 2011 is the first column of the 2012 report. Together with the 6 booked in 2009 it
    // opens with 26.
    Buchen(m_db, {NS, "ZU", 20, 2011, QDate(2011, 5, 1)});
    Buchen(m_db, {NS, "ZU", 10, 2013, QDate(2011, 12, 1)});
    Buchen(m_db, {NS, "ZU", 15, 2010, QDate(2011, 2, 1)}); // before the columns of 2012
    Buchen(m_db, {NS, "ZU", 50, 2012, QDate(2012, 1, 10)});
    Buchen(m_db, {NS, "AU", -1, 2012, QDate(2012, 2, 3)});
    Buchen(m_db, {NS, "AU", -1, 2012, QDate(2012, 2, 28)});
    Buchen(m_db, {NS, "SA", -4, 2011, QDate(2012, 7, 7)});
    // Booked within the report year, yet without effect, because the last column is 2013.
    Buchen(m_db, {NS, "ZU", 99, 2014, QDate(2012, 5, 5)}); // after the columns
    Buchen(m_db, {NS, "ZU", 5, 2010, QDate(2009, 11, 11)});
    Buchen(m_db, {NS, "ZU", 6, 2011, QDate(2009, 11, 12)}); // opening stock of 2011's column in 2012

    const Siegelnachweis n = SiegelnachweisBerechnen(m_db, 2012);
    // The middle column opens at 0, since all rows of seal year 2012 are dated in 2012 itself.
    EXPECT_EQ(n.anfangsbestand, (std::array<int, 3>{26, 0, 10}));
    EXPECT_EQ(n.summeZugaenge, (std::array<int, 3>{0, 50, 0}));
    EXPECT_EQ(n.summeAbgaenge, (std::array<int, 3>{4, 2, 0}));
    EXPECT_EQ(n.endbestand, (std::array<int, 3>{22, 48, 10}));
    // The special issue in July lowers the stock from 26 to 22, and it stays there.
    EXPECT_EQ(spalte<3>(n.bestand, 0), monate({{1, 26}, {7, 22}}));
    EXPECT_EQ(spalte<3>(n.bestand, 1), monate({{1, 50}, {2, 48}}));
    EXPECT_EQ(spalte<3>(n.bestand, 2), monate({{1, 10}}));
    EXPECT_EQ(n.abgang[1][1], 2);
    EXPECT_EQ(n.abgang[6][0], 4);

    // Before 2010 the one column holds seal year 2010 only.
    const Siegelnachweis vorher = SiegelnachweisBerechnen(m_db, 2009);
    // November is index 10. The 6 for seal year 2011, booked a day later, have no column in this
    // report and are missing from its sums.
    EXPECT_EQ(vorher.zugang[10][0], 5);
    EXPECT_EQ(vorher.summeZugaenge, (std::array<int, 3>{5, 0, 0}));
    EXPECT_EQ(vorher.endbestand, (std::array<int, 3>{5, 0, 0}));
}

TEST_F(Nachweistest, KfzSiegelMitLaufendemBestand)
{
    const QString RS = QStringLiteral("RS");
    Buchen(m_db, {RS, "ZU", 30, std::nullopt, QDate(2023, 6, 1)});
    Buchen(m_db, {RS, "ZU", 10, std::nullopt, QDate(2024, 2, 10)});
    Buchen(m_db, {RS, "AU", -1, std::nullopt, QDate(2024, 2, 20), 1});
    // A seal used with a particulate sticker is outflow of the seals; the coupling changes nothing
    // in this report.
    Buchen(m_db, {RS, "FS", -1, std::nullopt, QDate(2024, 2, 21), 1, QStringLiteral("F4")});
    Buchen(m_db, {RS, "SA", -3, std::nullopt, QDate(2024, 5, 5)});
    Buchen(m_db, {RS, "ZU", 8, std::nullopt, QDate(2025, 1, 5)});
    // The coupled type's own intake is not counted as seals.
    Buchen(m_db, {"F4", "ZU", 8, std::nullopt, QDate(2024, 3, 5)});

    const KfzSiegelnachweis n = KfzSiegelnachweisBerechnen(m_db, 2024);
    EXPECT_EQ(n.anfangsbestand[0], 30);
    // 30 + 10 - 1 - 1 - 3 = 35; the intake of 2025 comes too late.
    EXPECT_EQ(n.endbestand[0], 35);
    EXPECT_EQ(n.summeZugaenge[0], 10);
    EXPECT_EQ(n.summeAbgaenge[0], 5);
    EXPECT_EQ(n.monate[0].text, QStringLiteral("Januar"));
    EXPECT_EQ(n.monate[11].text, QStringLiteral("Dezember"));

    const struct
    {
        int monat;
        std::optional<int> zugang;
        std::optional<int> abgang;
        int bestand;
    } erwartet[] = {{1, {}, {}, 30}, {2, 10, 2, 38}, {3, {}, {}, 38}, {5, 0, 3, 35}, {12, {}, {}, 35}};
    for (const auto& e : erwartet) {
        const auto& m = n.monate[e.monat - 1];
        EXPECT_EQ(m.zugang[0], e.zugang) << e.monat;
        EXPECT_EQ(m.abgang[0], e.abgang) << e.monat;
        EXPECT_EQ(m.bestand[0], e.bestand) << e.monat;
    }
}

TEST_F(Nachweistest, FeinstaubBestandOhneAnfangsbestand)
{
    // The only row before the report year, and so the whole opening stock.
    Buchen(m_db, {"F3", "ZU", 10, std::nullopt, QDate(2023, 9, 1)});
    Buchen(m_db, {"F4", "ZU", 20, std::nullopt, QDate(2024, 1, 5)});
    Buchen(m_db, {"F4", "FS", -1, std::nullopt, QDate(2024, 1, 6), 1});
    Buchen(m_db, {"F4", "FS", -1, std::nullopt, QDate(2024, 3, 1), 2});
    // There is no F2 in stock. The result goes to -2 and is not held at 0.
    Buchen(m_db, {"F2", "SA", -2, std::nullopt, QDate(2024, 3, 15)});
    Buchen(m_db, {"RS", "ZU", 20, std::nullopt, QDate(2024, 2, 5)});

    const Feinstaubnachweis n = FeinstaubnachweisBerechnen(m_db, 2024);
    // The three columns are F2, F3 and F4 in this order.
    EXPECT_EQ(n.anfangsbestand, (std::array<int, 3>{0, 10, 0}));
    // The closing stock includes the opening 10 of F3, unlike the monthly stock checked below.
    EXPECT_EQ(n.endbestand, (std::array<int, 3>{-2, 10, 18}));
    EXPECT_EQ(n.summeZugaenge, (std::array<int, 3>{0, 0, 20}));
    EXPECT_EQ(n.summeAbgaenge, (std::array<int, 3>{2, 0, 2}));

    using Werte = std::array<std::optional<int>, 3>;
    // One row of any of the three types fills the whole month: F2 and F3 show 0 although only F4
    // moved in January.
    EXPECT_EQ(n.monate[0].zugang, (Werte{0, 0, 20}));
    EXPECT_EQ(n.monate[0].abgang, (Werte{0, 0, 1}));
    EXPECT_EQ(n.monate[1].zugang, (Werte{})) << "February has no particulate row";
    EXPECT_EQ(n.monate[2].abgang, (Werte{2, 0, 1}));
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(n.monate[m].bestand[1], 0) << "yellow has not moved since January, month " << m + 1;
    // February has no row of its own and repeats the state of January, 20 - 1 = 19.
    EXPECT_EQ(n.monate[1].bestand, (std::array<int, 3>{0, 0, 19}));
    // The monthly stock adds up the movements of the year only, so F3 ends at 0 here and at 10 in
    // the closing stock.
    EXPECT_EQ(n.monate[11].bestand, (std::array<int, 3>{-2, 0, 18}));
}

TEST_F(Nachweistest, JahrOhneZeilenGibtNullen)
{
    // With an empty journal each report still has to deliver its full set of months and columns.
    const Plakettennachweis pl = PlakettennachweisBerechnen(m_db, 2026);
    EXPECT_EQ(pl.endbestand, (std::array<int, 4>{}));
    EXPECT_EQ(SiegelnachweisBerechnen(m_db, 2026).bestand[11], (std::array<int, 3>{}));
    const KfzSiegelnachweis rs = KfzSiegelnachweisBerechnen(m_db, 2026);
    // Empty, not 0, as in any month without rows, whereas the stock is a plain number and reads 0.
    EXPECT_EQ(rs.monate[5].zugang[0], std::nullopt);
    EXPECT_EQ(rs.monate[5].bestand[0], 0);
    EXPECT_EQ(FeinstaubnachweisBerechnen(m_db, 2026).endbestand, (std::array<int, 3>{}));
    // Takes the month from 1 to 12, not the index used for the matrices.
    EXPECT_EQ(MonatKurzname(3), QStringLiteral("Mrz"));
    EXPECT_EQ(MonatKurzname(12), QStringLiteral("Dez"));
}
