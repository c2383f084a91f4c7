/*
 * Checks the link between the filter selection and an open journal table. FilterAnwenden turns the
 * selection into a filter, sets it on the table and reports whether anything changed.
 * Zuruecksetzen suppresses this while a callback puts the selection back, then applies the result.
 * The frame only holds a pointer to the table, which the fixture opens with the default filter.
 */
#include "records/core/PlakettenFilterRahmen.h"

#include "platform/db/Table.h"

#include "StockTestUmgebung.h"

namespace {

class Filterrahmen : public StockDaten
{
protected:
    void SetUp() override
    {
        StockDaten::SetUp();
        zeile({"NS", "ZU", 10, 2025, std::nullopt, std::nullopt, QDate(2025, 2, 1), QStringLiteral("Kauf")});
        zeile({"NS", "SA", -2, 2025, std::nullopt, std::nullopt, QDate(2025, 5, 1), QStringLiteral("Verlust")});
        zeile({"RS", "ZU", 5, std::nullopt, std::nullopt, std::nullopt, QDate(2024, 5, 1), QStringLiteral("Kauf")});
        // A use is kept out by the default filter, so these four rows show as three.
        zeile({"NS", "AU", -1, 2025, std::nullopt, 7, QDate(2025, 6, 1)});
        m_tabelle.SetIndexName(SortierungIndex);
        m_tabelle.SetFilter(PlakettenDefaultfilter);
        m_tabelle.SetFiltered(true);
        m_tabelle.Open();
        m_rahmen.Tabelle = &m_tabelle;
    }

    // Declared before the frame that points to it, and therefore destroyed after it.
    db::Table m_tabelle{m_db, "AUPlaketten"};
    PlakettenFilterRahmen m_rahmen;
};

} // namespace

TEST_F(Filterrahmen, AnwendenNurBeiAenderung)
{
    EXPECT_EQ(m_tabelle.RecordCount(), 3);
    m_rahmen.Auswahl.art = "Zugang";
    ASSERT_TRUE(m_rahmen.FilterAnwenden());
    EXPECT_EQ(m_tabelle.Filter(), "Art = 'ZU'");
    EXPECT_EQ(m_tabelle.RecordCount(), 2);
    EXPECT_FALSE(m_rahmen.FilterAnwenden()); // the same expression again changes nothing

    m_rahmen.Auswahl.grund = "Kauf";
    m_rahmen.Auswahl.datum = "2024";
    ASSERT_TRUE(m_rahmen.FilterAnwenden());
    EXPECT_EQ(m_tabelle.RecordCount(), 1);
    m_rahmen.Auswahl.datum = "2025";
    // The bound value takes part in the comparison, not just the text. Each year matches one row,
    // so the type has to tell them apart: RS for 2024, NS for 2025.
    ASSERT_TRUE(m_rahmen.FilterAnwenden()); // same text, other bound value
    EXPECT_EQ(m_tabelle.RecordCount(), 1);
    EXPECT_EQ(m_tabelle.FieldByName("Typ").AsString(), "NS");

    m_rahmen.IgnoreFilter = true;
    // From here on the selection differs from the applied filter, so false can only come from the
    // flag and, further down, from the missing table.
    m_rahmen.Auswahl.art = "Sonderabgang";
    EXPECT_FALSE(m_rahmen.FilterAnwenden());
    m_rahmen.IgnoreFilter = false;
    m_rahmen.Tabelle = nullptr;
    EXPECT_FALSE(m_rahmen.FilterAnwenden());
}

TEST_F(Filterrahmen, ZuruecksetzenWendetEinmalAn)
{
    m_rahmen.Auswahl = {"Kfz-Klebesiegel", "(alle)", "(alle)", "Zugang", "(alle)"};
    ASSERT_TRUE(m_rahmen.FilterAnwenden());
    ASSERT_EQ(m_tabelle.RecordCount(), 1);

    int gesetzt = 0;
    // Without the suppression, clearing the type alone would already apply "Art = 'ZU'" and be
    // counted.
    m_rahmen.Zuruecksetzen([&] {
        // The boxes going back one by one each try to apply; none gets through.
        m_rahmen.Auswahl.typ = AlleEintraege;
        gesetzt += m_rahmen.FilterAnwenden() ? 1 : 0;
        m_rahmen.Auswahl.art = AlleEintraege;
        gesetzt += m_rahmen.FilterAnwenden() ? 1 : 0;
    });
    EXPECT_EQ(gesetzt, 0);
    // After the callback the filter matches the cleared selection, and the flag is off again so
    // that later changes get through.
    EXPECT_EQ(m_tabelle.Filter(), "((Art='SA') or (Art='ZU')) ");
    EXPECT_EQ(m_tabelle.RecordCount(), 3);
    EXPECT_FALSE(m_rahmen.IgnoreFilter);
    EXPECT_EQ(m_rahmen.Auswahl.grund, AlleEintraege);
}
