/*
 * Checks the list of particulate-sticker issues against seven stored rows, comparing the plates
 * left visible and the line that counts them. The list object and the tests share one table
 * object, so a filter set by the list shows up when the test walks the table. A case changes the
 * selection, applies it with FilterSetzen and then reads the result; without that call the change
 * would not reach the table. Entering and leaving the page is tested on the same rows, while the
 * column sorting is a free function that needs no database.
 */
#include "records/core/FeinstaubFelder.h"
#include "records/core/Feinstaubliste.h"

#include "FeinstaubTestUmgebung.h"
#include "platform/db/Table.h"

namespace {

class Feinstaublistentest : public FeinstaubDaten
{
protected:
    void SetUp() override
    {
        StockDaten::SetUp();
        // The rows are not entered in date order: D-D 4 (2022) and E-E 1 (1999) come last. The
        // expected order E-E 1, D-D 4, B-AB 123 therefore shows that the index sorts and not the
        // order of entry.
        vergabe("B-AB 123", QDate(2023, 5, 1), Plakettenfarbe::Rot);
        vergabe("HH-X 9", QDate(2024, 2, 1), Plakettenfarbe::Gelb);
        vergabe("B-C 7", QDate(2024, 3, 1), Plakettenfarbe::Gruen, true);
        vergabe("M-Z 1", QDate(2024, 4, 1), Plakettenfarbe::Keine);
        vergabe("K-K 5", QDate(2024, 4, 2), Plakettenfarbe::NichtErmittelt);
        vergabe("D-D 4", QDate(2022, 1, 1), Plakettenfarbe::Rot, true);
        vergabe("E-E 1", QDate(1999, 12, 31), Plakettenfarbe::Gelb);
        m_tabelle.SetIndexName("ixDatum");
        m_tabelle.Open();
    }

    // The plates shown, in the table's order.
    QStringList gezeigt()
    {
        // The walk leaves the cursor behind the last row, so a test that needs a current row has
        // to call Locate afterwards.
        QStringList kennzeichen;
        for (m_tabelle.First(); !m_tabelle.Eof(); m_tabelle.Next())
            kennzeichen << m_tabelle.FieldByName(FeinstaubFeld::FahrzeugKennzeichen).AsString();
        return kennzeichen;
    }

    // Must stay declared before m_liste, which gets a reference to it on construction; members are
    // built in the order of declaration.
    db::Table m_tabelle{m_db, "Feinstaub"};
    Feinstaubliste m_liste{m_db, m_tabelle};
};

TEST_F(Feinstaublistentest, AnsichtsfilterUndZaehler)
{
    const QStringList alle{"E-E 1", "D-D 4", "B-AB 123", "HH-X 9", "B-C 7", "M-Z 1", "K-K 5"};
    m_liste.FilterZuruecksetzen();
    EXPECT_EQ(gezeigt(), alle);
    EXPECT_EQ(m_liste.AnzahlAnzeigen(), "7 von 7 Plakettenausgaben angezeigt.");

    // An unchanged selection already hides M-Z 1 and K-K 5, which have none of the three colours,
    // so the first case expects five of the seven rows.
    const struct {
        const char* fall;
        std::function<void(FeinstaubFilterAuswahl&)> aendern;
        QStringList erwartet;
    } faelle[] = {
        {"alle Farben", [](FeinstaubFilterAuswahl&) {}, {"E-E 1", "D-D 4", "B-AB 123", "HH-X 9", "B-C 7"}},
        {"ohne rot", [](FeinstaubFilterAuswahl& a) { a.rot = false; }, {"E-E 1", "HH-X 9", "B-C 7"}},
        {"keine Farbe", [](FeinstaubFilterAuswahl& a) { a.rot = a.gelb = a.gruen = false; }, {}},
        {"Jahr", [](FeinstaubFilterAuswahl& a) { a.ausgabejahr = "2024"; }, {"HH-X 9", "B-C 7"}},
        {"Kennzeichen ohne Trenner", [](FeinstaubFilterAuswahl& a) { a.kennzeichen = "b a"; }, {"B-AB 123"}},
        {"Kennzeichen mit Trenner", [](FeinstaubFilterAuswahl& a) { a.kennzeichen = "B-"; },
         {"B-AB 123", "B-C 7"}},
        {"Platzhalter zählen wörtlich", [](FeinstaubFilterAuswahl& a) { a.kennzeichen = "%"; }, {}},
        {"gelöschte verbergen", [](FeinstaubFilterAuswahl& a) { a.geloescht = GeloeschteAnzeige::Verbergen; },
         {"E-E 1", "B-AB 123", "HH-X 9"}},
        {"nur gelöschte", [](FeinstaubFilterAuswahl& a) { a.geloescht = GeloeschteAnzeige::AlleinAnzeigen; },
         {"D-D 4", "B-C 7"}},
    };
    for (const auto& f : faelle) {
        // A fresh selection for each case keeps the settings of the case before from leaking in.
        m_liste.auswahl() = FeinstaubFilterAuswahl();
        f.aendern(m_liste.auswahl());
        m_liste.FilterSetzen();
        EXPECT_EQ(gezeigt(), f.erwartet) << f.fall;
        // The second number stays 7 whatever the filter hides, deleted issues included. Without
        // red, for example, three plates remain and the line reads "3 von 7".
        EXPECT_EQ(m_liste.AnzahlAnzeigen(),
                  QString::number(f.erwartet.size()) + QStringLiteral(" von 7 Plakettenausgaben angezeigt."))
            << f.fall;
    }

    // The issue without a sticker is listed after a reset, not once a colour box was touched.
    m_liste.FilterZuruecksetzen();
    EXPECT_TRUE(gezeigt().contains("M-Z 1"));
    // Red ends switched on again, yet M-Z 1 has to stay hidden.
    m_liste.auswahl().rot = false;
    m_liste.FilterSetzen();
    m_liste.auswahl().rot = true;
    m_liste.FilterSetzen();
    EXPECT_FALSE(gezeigt().contains("M-Z 1"));
}

TEST_F(Feinstaublistentest, SeitenwechselBehaeltDieAusgabeUndFuelltDieJahre)
{
    m_liste.auswahl().ausgabejahr = "2023";
    m_liste.SeiteBetreten();
    // 2022 is missing because its one issue, D-D 4, is deleted, and 1999 because it lies before
    // 2000. 2024 has several issues but appears once, and the years run from newest to oldest.
    EXPECT_EQ(m_liste.ausgabejahre(), (QStringList{AlleEintraege, "2024", "2023"}))
        << "years of undeleted issues from 2000 on";
    EXPECT_EQ(gezeigt(), QStringList{"B-AB 123"});

    m_liste.auswahl().ausgabejahr = "2022";
    m_liste.SeiteBetreten();
    EXPECT_EQ(m_liste.auswahl().ausgabejahr, AlleEintraege) << "a year no longer listed";

    // Makes a row current that the cursor would not reach by itself, so the check after leaving
    // can tell a kept position from a reset one.
    m_tabelle.Locate(FeinstaubFeld::FahrzeugKennzeichen, "HH-X 9");
    m_liste.SeiteVerlassen();
    EXPECT_FALSE(m_tabelle.Filtered());
    EXPECT_EQ(m_tabelle.FieldByName(FeinstaubFeld::FahrzeugKennzeichen).AsString(), "HH-X 9");
    EXPECT_EQ(m_tabelle.RecordCount(), 7);
}

TEST(Feinstaubliste, SortierungNachSpalten)
{
    using namespace FeinstaubFeld;
    EXPECT_EQ(FeinstaubSortierung(AusgabeDatum)->indexName, "ixDatum");
    // These columns have no named index to offer; the order names the column itself as the index
    // field.
    for (const QString& feld : {FahrzeugKennzeichen, FahrzeugIdentNr, Feinstaubplakette, Land}) {
        const std::optional<Listenordnung> ordnung = FeinstaubSortierung(feld);
        ASSERT_TRUE(ordnung) << feld.toStdString();
        EXPECT_EQ(ordnung->indexFelder, feld);
    }
    EXPECT_EQ(FeinstaubSortierung(Geloescht), std::nullopt);
    EXPECT_EQ(FeinstaubSortierung("Antriebsart"), std::nullopt);
}

} // namespace
