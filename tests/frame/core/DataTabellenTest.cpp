/*
 * Checks the fixed list of table names, the test whether the data folder is free for exclusive
 * use, and the opening of a table with repair. TabellenExklusivPruefen returns true when something
 * holds the folder and false when it is free or no test was asked for. The fixture starts with
 * firma and codes open, so the tests can see what the call closed and what it left alone.
 */
#include "frame/core/DataTabellen.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Installation.h"
#include "platform/db/Table.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>


namespace {

TEST(TabellenListe, FixedOrderWithAndWithoutExtensions)
{
    // The old entry shows that the call replaces the list instead of appending: 20 names remain
    // and Abfragen comes first.
    QStringList liste{QStringLiteral("alt")};
    TabellenListe(liste);
    ASSERT_EQ(liste.size(), 20);
    EXPECT_EQ(liste.first(), QStringLiteral("Abfragen"));
    EXPECT_EQ(liste.mid(1, 3), (QStringList{QStringLiteral("AUPlaketten"), QStringLiteral("TARVEXIMP"),
                                            QStringLiteral("AUPruefung")}));
    EXPECT_EQ(liste.indexOf(QStringLiteral("firma")), 14);
    EXPECT_EQ(liste.last(), QStringLiteral("emissionsklassen"));

    // Two extensions give 20 x 2 = 40 entries, grouped by table: both files of Abfragen come
    // before the first of AUPlaketten.
    TabellenListe(liste, {QStringLiteral("DAT"), QStringLiteral("BLB")});
    ASSERT_EQ(liste.size(), 40);
    EXPECT_EQ(liste.mid(0, 3), (QStringList{QStringLiteral("Abfragen.DAT"), QStringLiteral("Abfragen.BLB"),
                                            QStringLiteral("AUPlaketten.DAT")}));
}

class DataTabellenTest : public ::testing::Test
{
protected:
    TempProgramDir programm;
    db::Database datenbank;
    // Both tables are bound to datenbank, so they must be declared after it; they are then also
    // destroyed before it.
    db::Table firma{datenbank, QStringLiteral("Firma")};
    db::Table codes{datenbank, QStringLiteral("Codes")};

    void SetUp() override
    {
        db::createDataFolder(programm.datenPath(), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        datenbank.Open(programm.datenPath());
        firma.Open();
        codes.Open();
    }
};

TEST_F(DataTabellenTest, WithoutTestNothingIsClosed)
{
    firma.Append();
    // The pending insert would make the result true if the test were asked for; with false it is
    // not looked at.
    EXPECT_FALSE(TabellenExklusivPruefen(datenbank, false));
    EXPECT_EQ(firma.State(), db::DataSetState::Insert);
    EXPECT_TRUE(codes.Active());
}

TEST_F(DataTabellenTest, FreeDataFolderClosesEveryDataSet)
{
    EXPECT_FALSE(TabellenExklusivPruefen(datenbank, true));
    EXPECT_FALSE(firma.Active());
    EXPECT_FALSE(codes.Active());
    EXPECT_FALSE(datenbank.InTransaction());
}

TEST_F(DataTabellenTest, DataSetBeingEditedIsNeverClosed)
{
    firma.Append();
    firma.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("Werkstatt"));
    EXPECT_TRUE(TabellenExklusivPruefen(datenbank, true));
    EXPECT_EQ(firma.State(), db::DataSetState::Insert);
    EXPECT_EQ(firma.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Werkstatt"));
    // The other table stays open as well: an edit in progress stops the call before it closes
    // anything, so no input is lost.
    EXPECT_TRUE(codes.Active());
}

TEST_F(DataTabellenTest, ATableOpenElsewhereHoldsTheDataFolder)
{
    // A second connection stands for another program: the table locks treat both alike.
    db::Database anderes;
    anderes.Open(programm.datenPath());
    db::Table auPruefung(anderes, QStringLiteral("AUPruefung"));
    auPruefung.Open();

    EXPECT_TRUE(TabellenExklusivPruefen(datenbank, true));

    // Only the table is closed while the second connection stays open, so it is the open table
    // that holds the folder, not the connection.
    auPruefung.Close();
    EXPECT_FALSE(TabellenExklusivPruefen(datenbank, true));
}

TEST_F(DataTabellenTest, OpenWithRepair)
{
    db::Table auPruefung(datenbank, QStringLiteral("AUPruefung"));
    TabelleOeffnenMitReparatur(auPruefung);
    EXPECT_TRUE(auPruefung.Active());

    // Repair does not create a missing table: the error reaches the caller and the table stays
    // closed.
    db::Table fehlt(datenbank, QStringLiteral("GibtEsNicht"));
    EXPECT_THROW(TabelleOeffnenMitReparatur(fehlt), db::Error);
    EXPECT_FALSE(fehlt.Active());
}

} // namespace
