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
