// The reorganisation of the import store: its cut-off day, the exclusive use and the reopened data sets.
#include "ImportLauf.h"

#include "import/core/Reorganisation.h"
#include "platform/db/Table.h"

namespace {

TEST(ReorgStichtag, SameDayOrTheEndOfAShorterMonth)
{
    // The months are counted back across the year: 40 months before March 2011 is November 2007,
    // 39 is December, where a count by remainder can slip into month 0. A day the target month
    // lacks becomes its last: 31 March less 37 months is 29 February 2008 or, from 2010, 28
    // February 2007.
    const std::vector<std::tuple<QDate, int, QDate>> faelle{
        {QDate(2011, 5, 15), 36, QDate(2008, 5, 15)},
        {QDate(2011, 3, 15), 40, QDate(2007, 11, 15)},
        {QDate(2011, 3, 15), 39, QDate(2007, 12, 15)},
        {QDate(2011, 3, 31), 37, QDate(2008, 2, 29)},
        {QDate(2010, 3, 31), 37, QDate(2007, 2, 28)},
    };
    for (const auto& [heute, monate, stichtag] : faelle)
        EXPECT_EQ(im::ReorgStichtag(heute, monate), stichtag) << heute.toString(Qt::ISODate).toStdString() << " " << monate;
}

class ReorganisationTest : public ImportLauf
{
protected:
    void SetUp() override
    {
        ImportLauf::SetUp();
        // With 36 months the cut-off is 15 May 2008, so rows 1 to 3 lie one day before, on and one
        // day after it; changing this date moves the boundary away from them.
        Clock::setzeFest(QDateTime(QDate(2011, 5, 15), QTime(9, 0)));
        ausfuehren(QStringLiteral("INSERT INTO LOGIM (EingangDatum, TarvexImID) VALUES ('2008-05-14', 1), "
                                  "('2008-05-15', 2), ('2008-05-16', 3), ('2011-05-01', 4)"));
        ausfuehren(QStringLiteral("INSERT INTO tarveximp (ID, FahrzeugKennzeichen) VALUES (7, 'A'), (8, 'B')"));
    }

    QList<QVariantList> log() { return zeilen(QStringLiteral("SELECT TarvexImID FROM LOGIM ORDER BY TarvexImID")); }
};

TEST_F(ReorganisationTest, OldLogRowsGoAndTheScreensStandWhereTheyWere)
{
    // The table stands on ID 8, not on the first row, so that a data set merely reopened at its
    // start would be noticed.
    db::Table import(datenbank, QStringLiteral("tarveximp"));
    import.Open();
    import.Last();
    // A memory table with an unposted record plays a screen in use; closing and reopening it would
    // lose the 5 typed so far.
    db::Table md(datenbank, QStringLiteral("MDReorg"), db::Storage::Memory);
    db::TableDef def;
    def.name = QStringLiteral("MDReorg");
    def.columns = {db::ColumnDef{QStringLiteral("Wert"), db::FieldType::Integer, 0, {}}};
    md.CreateTable(def);
    md.Open();
    md.Append();
    md.FieldByName(QStringLiteral("Wert")).SetAsInteger(5);

    ASSERT_TRUE(im::Reorganisieren(datenbank, true, 36));
    EXPECT_EQ(log(), (QList<QVariantList>{{3}, {4}})) << "up to the cut-off day inclusive";
    ASSERT_TRUE(import.Active());
    EXPECT_EQ(import.FieldByName(QStringLiteral("ID")).AsInteger(), 8);
    EXPECT_EQ(md.State(), db::DataSetState::Insert) << "a record being typed is left alone";

    // Without the deletion the tables are still repaired and compacted, and nothing is deleted.
    md.Cancel();
    ASSERT_TRUE(im::Reorganisieren(datenbank, false, 36));
    EXPECT_EQ(log(), (QList<QVariantList>{{3}, {4}}));
}

TEST_F(ReorganisationTest, RefusedWhileAnotherProgramUsesTheLog)
{
    // A second connection with LOGIM open denies the exclusive use. The refusal must come before
    // any deletion, hence the four rows; once the table is closed the same call succeeds, though
    // the connection stays open.
    db::Database andere;
    andere.Open(ordner.dir.datenPath());
    db::Table logim(andere, QStringLiteral("LOGIM"));
    logim.Open();

    EXPECT_FALSE(im::Reorganisieren(datenbank, true, 36));
    EXPECT_EQ(log().size(), 4);

    logim.Close();
    EXPECT_TRUE(im::Reorganisieren(datenbank, true, 36));
    EXPECT_EQ(log().size(), 2);
}

} // namespace
