/*
 * Checks the data behind the two particulate-sticker printouts, the list of issues in a period and
 * the customer information for a single issue, and the texts they show. Issues are inserted
 * directly through vergabe, then FsAusgabeDaten or FSKundeninfoDaten is opened, and its return
 * value tells whether there is anything to print. The last test needs no database and covers sort
 * choices and code-to-text functions, including NULL and unknown codes.
 */
#include "records/core/FeinstaubDruck.h"
#include "records/core/FeinstaubFelder.h"
#include "records/core/FeinstaubTexte.h"

#include "FeinstaubTestUmgebung.h"

namespace {

// Adds a helper to the shared sticker fixture that reduces an issue list to its licence plates, so
// that selection and order can be compared in one step.
class Druckdaten : public FeinstaubDaten
{
protected:
    QStringList uebersicht(Ausgabezeitraum zeitraum, const QString& sortierung = "Ausgabedatum")
    {
        // The result of Oeffnen is not looked at here, since a period without issues simply yields
        // an empty list.
        FsAusgabeDaten daten(m_db);
        daten.Oeffnen(zeitraum, sortierung);
        QStringList liste;
        for (daten.Daten().First(); !daten.Daten().Eof(); daten.Daten().Next())
            liste << daten.Daten().FieldByName(FeinstaubFeld::FahrzeugKennzeichen).AsString();
        return liste;
    }
};

TEST_F(Druckdaten, AusgabeuebersichtEinesZeitraums)
{
    // The dates sit on the edges: 1 and 31 March belong to the period, 29 February and 1 April do
    // not. The third issue lies in March but is marked deleted and must be left out. The sixth has
    // no sticker colour and is still listed.
    vergabe("Z-A 1", QDate(2008, 3, 1), Plakettenfarbe::Rot);
    vergabe("A-B 2", QDate(2008, 3, 31), Plakettenfarbe::Gelb);
    vergabe("M-M 3", QDate(2008, 3, 15), Plakettenfarbe::Gruen, true);
    vergabe("B-B 4", QDate(2008, 4, 1), Plakettenfarbe::Gruen);
    vergabe("C-C 5", QDate(2008, 2, 29), Plakettenfarbe::Gruen);
    vergabe("D-D 6", QDate(2008, 12, 31), Plakettenfarbe::Keine);
    vergabe("E-E 7", QDate(2009, 1, 1), Plakettenfarbe::Rot);

    // The period reads start year, start month, end year, end month, with both months included. By
    // date "Z-A 1" comes first, by plate "A-B 2". The VIN is "VIN" plus the plate, so sorting by
    // it gives the plate order.
    EXPECT_EQ(uebersicht({2008, 3, 2008, 3}), (QStringList{"Z-A 1", "A-B 2"}));
    EXPECT_EQ(uebersicht({2008, 3, 2008, 3}, "Kennzeichen"), (QStringList{"A-B 2", "Z-A 1"}));
    EXPECT_EQ(uebersicht({2008, 3, 2008, 3}, "Ident.-Nr."), (QStringList{"A-B 2", "Z-A 1"}));
    EXPECT_EQ(uebersicht({2008, 11, 2008, 12}), QStringList{"D-D 6"});
    // A period may cross the turn of the year, so year and month have to be compared together.
    EXPECT_EQ(uebersicht({2008, 12, 2009, 1}), (QStringList{"D-D 6", "E-E 7"}));
    EXPECT_EQ(uebersicht({2008, 4, 2008, 3}), QStringList()) << "start after end";

    FsAusgabeDaten daten(m_db);
    ASSERT_TRUE(daten.Oeffnen({2008, 3, 2008, 3}, "Ausgabedatum"));
    // The dataset stands on its first row after opening, here the issue of 1 March. Its texts come
    // from the codes vergabe stores: drive 2, vehicle type 1 and country 0.
    EXPECT_EQ(daten.Daten().FieldByName("PlaketteText").AsString(), "rot");
    EXPECT_EQ(daten.Daten().FieldByName("AntriebsartText").AsString(), "Diesel ohne Partikelfilter");
    EXPECT_EQ(daten.Daten().FieldByName("FahrzeugartText").AsString(), "PKW");
    EXPECT_EQ(daten.Daten().FieldByName("ZulassungText").AsString(), "Inland");
    EXPECT_FALSE(daten.Oeffnen({2010, 1, 2010, 12}, "Ausgabedatum"));
}

TEST_F(Druckdaten, KundeninformationAuchFuerGeloeschteAusgabe)
{
    // The customer sheet finds an issue by its ID even when it is marked deleted, whereas the list
    // above skips it. Drive code 2 reads just "Diesel" for this green sticker.
    const int geloescht = vergabe("M-M 3", QDate(2008, 3, 15), Plakettenfarbe::Gruen, true, Zulassung::Ausland);
    m_db.ExecuteDirect("INSERT INTO Firma (Name) VALUES ('Autohaus Kühn')");
    FSKundeninfoDaten daten(m_db);
    ASSERT_TRUE(daten.Oeffnen(geloescht));
    EXPECT_EQ(daten.Daten().FieldByName(FeinstaubFeld::FahrzeugKennzeichen).AsString(), "M-M 3");
    EXPECT_EQ(daten.Daten().FieldByName("AntriebsartText").AsString(), "Diesel");
    EXPECT_EQ(daten.Daten().FieldByName("ZulassungText").AsString(), "Ausland");
    EXPECT_EQ(daten.Firma().FieldByName("Name").AsString(), "Autohaus Kühn");
    // vergabe returned the highest ID, so the next one does not exist and opening must report
    // false.
    EXPECT_FALSE(daten.Oeffnen(geloescht + 1));
}

TEST(FeinstaubDruck, DialogregelnUndTexte)
{
    EXPECT_EQ(FeinstaubDruckSortierungen(), (QStringList{"Ausgabedatum", "Kennzeichen", "Ident.-Nr."}));
    EXPECT_EQ(FeinstaubDruckSortierfeld("Ident.-Nr."), "FahrzeugIdentNr");
    EXPECT_EQ(FeinstaubDruckSortierfeld("Kennzeichen"), "FahrzeugKennzeichen");
    EXPECT_EQ(FeinstaubDruckSortierfeld("Ausgabedatum"), "AusgabeDatum");

    EXPECT_EQ(PlakettenListentext(2), "Feinst. rot");
    EXPECT_EQ(PlakettenListentext(4), "Feinst. grün");
    // The list text shows "keine" for both -1 and NULL. The colour text further down differs: it
    // gives "keine" for 0 but an empty text for -1.
    EXPECT_EQ(PlakettenListentext(-1), "keine");
    EXPECT_EQ(PlakettenListentext(std::nullopt), "keine");
    EXPECT_EQ(ZulassungText(1), "Ausland");
    // A registration without a value counts as domestic.
    EXPECT_EQ(ZulassungText(std::nullopt), "Inland");
    EXPECT_EQ(PlakettenfarbeText(0), "keine");
    EXPECT_EQ(PlakettenfarbeText(-1), "");
    EXPECT_EQ(AntriebsartText(2, 0), "Diesel ohne Partikelfilter");
    EXPECT_EQ(AntriebsartText(4, 1), "Elektrofahrzeuge");
}

} // namespace
