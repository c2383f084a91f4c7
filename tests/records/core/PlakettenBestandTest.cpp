/*
 * Checks the stock figures, which are sums of the signed counts in AUPlaketten: intake is
 * positive, use and special issue are negative. The tests write rows through the fixture and then
 * ask for totals by type, by year and by four-year window, with the day fixed because the windows
 * depend on it. Seals printed into particulate stickers carry that sticker's type and can be
 * counted apart from the other seals or together with them.
 */
#include "records/core/PlakettenBestand.h"

#include "StockTestUmgebung.h"

using Bestandstest = StockDaten;

TEST_F(Bestandstest, OhneZeilenIstAllesNull)
{
    const FesterTag tag(QDate(2026, 6, 1));
    for (const QString typ : {"PL", "NS", "RS", "F2", "F3", "F4"})
        EXPECT_EQ(PlakettenBestand(m_db, typ), 0) << typ.toStdString();
    // An SQL sum over no rows is NULL, so the empty table is a case of its own: the result has to
    // be 0 for every year.
    EXPECT_EQ(PlakettenBestandJeJahr(m_db, "NS", BestandsFenster::Siegel()), (std::array<int, 4>{}));
    EXPECT_EQ(KfzSiegelBestand(m_db, true).siegel, 0);
    EXPECT_EQ(FeinstaubBestand(m_db).gruen, 0);
}

TEST_F(Bestandstest, SummeJeArtUndJahr)
{
    const FesterTag tag(QDate(2026, 6, 1)); // seal window 2025..2028, sticker window 2008..2011
    const Zeile zeilen[] = {
        {"NS", "ZU", 100, 2025},
        {"NS", "AU", -1, 2025},
        {"NS", "AU", -1, 2025},
        {"NS", "SA", -3, 2025},
        {"NS", "SA", -5, 2027},                   // more special-issued than taken in: negative
        {"NS", "ZU", 40, 2024},                   // outside the window
        {"NS", "ZU", std::nullopt, 2025},         // no count adds nothing
        {"PL", "ZU", 20, 2009},
        {"PL", "AU", -1, 2011},
        {"RS", "ZU", 30},
        {"RS", "AU", -1},
        {"RS", "ZU", 10, std::nullopt, "F4"},     // printed into green particulate stickers
        {"RS", "FS", -1, std::nullopt, "F4"},
        {"RS", "SA", -2, std::nullopt, ""},
        {"F4", "ZU", 10},
        {"F4", "FS", -1},
        {"F3", "SA", -2},
        {"F2", "ZU", 5},
    };
    for (const Zeile& z : zeilen)
        zeile(z);

    // For 2025 the rows give 100 - 1 - 1 - 3 = 95. The 40 of 2024 are outside the window but still
    // part of the total below: 95 - 5 + 40 = 130.
    EXPECT_EQ(PlakettenBestandJeJahr(m_db, "NS", BestandsFenster::Siegel()), (std::array<int, 4>{95, 0, -5, 0}));
    EXPECT_EQ(PlakettenBestandJeJahr(m_db, "PL", BestandsFenster::Plaketten()), (std::array<int, 4>{0, 20, 0, -1}));
    EXPECT_EQ(PlakettenBestand(m_db, "NS"), 130);
    EXPECT_EQ(PlakettenBestandImJahr(m_db, "NS", 2025), 95);
    EXPECT_EQ(PlakettenBestandImJahr(m_db, "NS", 2027), -5);
    EXPECT_EQ(PlakettenBestandImJahr(m_db, "NS", 2026), 0);

    // With true, RS rows that name a coupled type are counted apart: 30 - 1 - 2 = 27 and 10 - 1 =
    // 9. An empty coupled type counts as none. With false both sums go into siegel.
    const KfzSiegelBestaende getrennt = KfzSiegelBestand(m_db, true);
    EXPECT_EQ(getrennt.siegel, 27);
    EXPECT_EQ(getrennt.eingedruckt, 9);
    const KfzSiegelBestaende zusammen = KfzSiegelBestand(m_db, false);
    EXPECT_EQ(zusammen.siegel, 36);
    EXPECT_EQ(zusammen.eingedruckt, 0);

    // Only the sticker rows count here: green is 10 - 1 = 9, without the RS rows coupled to F4.
    const FeinstaubBestaende feinstaub = FeinstaubBestand(m_db);
    EXPECT_EQ(feinstaub.gruen, 9);
    EXPECT_EQ(feinstaub.gelb, -2);
    EXPECT_EQ(feinstaub.rot, 5);
}

TEST_F(Bestandstest, ZeilenOhneTypSindPruefplaketten)
{
    const FesterTag tag(QDate(2026, 6, 1)); // sticker window 2008..2011
    zeile({"PL", "ZU", 20, 2009});
    // Both NULL and an empty type count as PL. The total is 20 + 7 - 1 + 3 = 29; the window leaves
    // out the 3 of 2005, so 2009 holds 27.
    m_db.ExecuteDirect(QStringLiteral("INSERT INTO AUPlaketten (Typ, Art, Anzahl, PlakettenJahr) VALUES "
                                      "(NULL, 'ZU', 7, 2009), ('', 'AU', -1, 2011), (NULL, 'ZU', 3, 2005)"));
    zeile({"NS", "ZU", 4, 2009});

    EXPECT_EQ(PlakettenBestand(m_db, "PL"), 29);
    EXPECT_EQ(PlakettenBestandJeJahr(m_db, "PL", BestandsFenster::Plaketten()), (std::array<int, 4>{0, 27, 0, -1}));
    EXPECT_EQ(PlakettenBestand(m_db, "NS"), 4);
    EXPECT_EQ(PlakettenBestandImJahr(m_db, "PL", 2009), 27);
}
