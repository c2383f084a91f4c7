#include "PurgeUmgebung.h"

#include "platform/db/Error.h"
#include "tools/purge/core/AltePruefnachweise.h"

namespace {

TEST_F(PurgeTest, DeletesTheRecordsBeforeTheCutOffInOneStatementAndCountsThem)
{
    // An empty text is no date either.
    daten.ExecuteDirect(QStringLiteral("INSERT INTO AUPruefung (Person, PruefungDatum) VALUES ('leer', '')"));

    db::Database programm;
    programm.Open(ordner.datenPath());
    EXPECT_EQ(AltePruefnachweiseLoeschen(programm), 1);
    EXPECT_EQ(pruefungen(), QStringLiteral("1 leer|1 neu|1 ohne Datum"));
    EXPECT_EQ(AltePruefnachweiseLoeschen(programm), 0);
    EXPECT_EQ(buchungen(), buchungenVorher) << "the stock bookings stay";
}

// Other programs may have written anything into the date: only a real date before the cut-off deletes a record.
TEST_F(PurgeTest, ValuesThatAreNoDateKeepTheirRecords)
{
    const char* const werte[] = {"' '", "20100101", "'01.01.2012'", "'31.12.2011'", "'2011-02-30'", "'2011-13-01'",
                                 "'2011-12-31x'", "'2455000.5'", "x'00'"};
    for (const char* wert : werte) {
        daten.ExecuteDirect(QStringLiteral("INSERT INTO AUPruefung (Person, PruefungDatum) VALUES ('fremd', %1)")
                                .arg(QLatin1String(wert)));
    }

    db::Database programm;
    programm.Open(ordner.datenPath());
    EXPECT_EQ(AltePruefnachweiseLoeschen(programm), 1);
    EXPECT_EQ(pruefungen(), QStringLiteral("%1 fremd|1 neu|1 ohne Datum").arg(std::size(werte)));
}

TEST(LoeschErgebnis, CountOrNone)
{
    EXPECT_EQ(LoeschErgebnis(0), QStringLiteral("Es wurden keine Prüfnachweise gelöscht."));
    EXPECT_EQ(LoeschErgebnis(1), QStringLiteral("Es wurden 1 Prüfnachweise gelöscht."));
    EXPECT_EQ(LoeschErgebnis(1500), QStringLiteral("Es wurden 1500 Prüfnachweise gelöscht."));
}

// Compaction needs the database to itself; while another program reads, it gives up and the data stays.
TEST_F(PurgeTest, CompactionThatCannotGetTheDatabaseIsIgnored)
{
    db::Database programm;
    programm.Open(ordner.datenPath());
    ASSERT_EQ(AltePruefnachweiseLoeschen(programm), 1);
    sqlite3_busy_timeout(programm.handle(), 0); // no lock retries in this test
    daten.ExecuteDirect(QStringLiteral("BEGIN"));
    EXPECT_EQ(pruefungen(), QStringLiteral("1 neu|1 ohne Datum"));

    EXPECT_THROW(programm.Optimize(), db::Error);
    EXPECT_NO_THROW(AUPruefungKomprimieren(programm));
    daten.ExecuteDirect(QStringLiteral("COMMIT"));
    EXPECT_EQ(pruefungen(), QStringLiteral("1 neu|1 ohne Datum"));

    AUPruefungKomprimieren(programm);
    EXPECT_EQ(abfrage(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

} // namespace
