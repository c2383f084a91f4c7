/*
 * Checks that rebuilding SQLite tables keeps their contents: one test widens columns, the other
 * turns an integer column into an autoincrementing key. Each test fills a database through
 * datenordner, runs the rebuild on AUDaten, and then compares the stored SQL and the rows, which
 * werte joins into one string with "|" between rows. Inputs that cannot be carried out, an unknown
 * column or duplicate keys, have to end in db::Error.
 */
#include "DatenbankUpgradeFixture.h"

#include "frame/upgrade/Tabellenumbau.h"

#include "platform/db/Error.h"

namespace {

using TabellenumbauTest = DatenbankUpgradeTest;

TEST_F(TabellenumbauTest, NeueBreiteBehaeltZeilenIndexeUndZaehler)
{
    // The counter is set to 12 although the highest Nr is 3, so a rebuild that derived it from the
    // rows would show. In Protokoll, deleting 'a' leaves row numbers 1, 3 and 4.
    datenordner({}, QStringLiteral(
                        "CREATE TABLE Alt (Nr INTEGER PRIMARY KEY AUTOINCREMENT, Text VARCHAR(10), Wert SMALLINT DEFAULT 7, "
                        "  Flag BOOLEAN DEFAULT 0);"
                        "CREATE INDEX Alt_Text ON Alt (Text COLLATE NOCASE_DE DESC);"
                        "INSERT INTO Alt (Nr, Text, Wert) VALUES (3, 'drei', 30), (1, 'eins', NULL);"
                        "UPDATE sqlite_sequence SET seq = 12 WHERE name = 'Alt';"
                        "CREATE TABLE Protokoll (Zeile VARCHAR(5), Menge SMALLINT);"
                        "INSERT INTO Protokoll VALUES ('c', 3), ('a', 1), ('b', 2);"
                        "DELETE FROM Protokoll WHERE Zeile = 'a';"
                        "INSERT INTO Protokoll VALUES ('d', 4);"));

    // Table and column are named in lower case here; the rebuilt SQL has to keep the spelling they
    // were created with.
    Tabellenumbau::SpaltenUmdefinieren(AUDaten, QStringLiteral("alt"), {{QStringLiteral("text"), db::FieldType::String, 40, {}}});
    // The columns are given in the reverse of their order in the table, which must not reorder
    // them.
    Tabellenumbau::SpaltenUmdefinieren(AUDaten, QStringLiteral("Protokoll"),
                                       {{QStringLiteral("Menge"), db::FieldType::Integer, 0, {}},
                                        {QStringLiteral("Zeile"), db::FieldType::String, 20, {}}});
    // Takes 12 + 1 = 13 as its number and 7 from the default of Wert, so both must have survived.
    AUDaten.ExecuteDirect(QStringLiteral("INSERT INTO Alt (Text) VALUES ('neu')"));

    // Descending by type puts "table" before "index".
    EXPECT_EQ(werte(QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = 'Alt' ORDER BY type DESC")),
              QStringLiteral("CREATE TABLE \"Alt\" (\"Nr\" INTEGER PRIMARY KEY AUTOINCREMENT, \"Text\" VARCHAR(40), "
                             "\"Wert\" SMALLINT DEFAULT 7, \"Flag\" BOOLEAN DEFAULT 0)|"
                             "CREATE INDEX Alt_Text ON Alt (Text COLLATE NOCASE_DE DESC)"));
    EXPECT_EQ(werte(QStringLiteral("SELECT Nr || ' ' || Text || ' ' || COALESCE(Wert, '-') FROM Alt ORDER BY Nr")),
              QStringLiteral("1 eins -|3 drei 30|13 neu 7"));
    // A table without a key keeps its row numbers, which give its order.
    EXPECT_EQ(werte(QStringLiteral("SELECT rowid || Zeile || Menge FROM Protokoll ORDER BY rowid")), QStringLiteral("1c3|3b2|4d4"));
    EXPECT_EQ(werte(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Protokoll'")),
              QStringLiteral("CREATE TABLE \"Protokoll\" (\"Zeile\" VARCHAR(20), \"Menge\" INTEGER)"));
    EXPECT_THROW(Tabellenumbau::SpaltenUmdefinieren(AUDaten, QStringLiteral("Alt"),
                                                    {{QStringLiteral("Fehlt"), db::FieldType::Integer, 0, {}}}),
                 db::Error);
}

TEST_F(TabellenumbauTest, PrimaerschluesselGibtZeilenOhneSchluesselNeueNummern)
{
    // The highest ID is 4, so the two rows without one become 5 and 6 in row order, while 4 and 2
    // stay.
    datenordner({}, QStringLiteral("CREATE TABLE Liste (ID INTEGER, Name VARCHAR(10));"
                                   "CREATE INDEX Liste_Name ON Liste (Name);"
                                   "INSERT INTO Liste VALUES (NULL, 'a'), (4, 'b'), (NULL, 'c'), (2, 'd');"
                                   "CREATE TABLE Doppelt (ID INTEGER, Name VARCHAR(10));"
                                   "INSERT INTO Doppelt VALUES (1, 'a'), (1, 'b');"));

    Tabellenumbau::PrimaerschluesselSetzen(AUDaten, QStringLiteral("Liste"), QStringLiteral("id"));
    EXPECT_EQ(werte(QStringLiteral("SELECT ID || Name FROM Liste ORDER BY ID")), QStringLiteral("2d|4b|5a|6c"));
    EXPECT_EQ(werte(QStringLiteral("SELECT name FROM sqlite_master WHERE tbl_name = 'Liste' AND type = 'index'")),
              QStringLiteral("Liste_Name"));
    const QList<db::ColumnDef> spalten = AUDaten.Columns(QStringLiteral("Liste"));
    EXPECT_EQ(spalten.first().type, db::FieldType::AutoInc);

    // A second time there is nothing to do.
    const QString vorher = abbild();
    Tabellenumbau::PrimaerschluesselSetzen(AUDaten, QStringLiteral("Liste"), QStringLiteral("ID"));
    EXPECT_EQ(abbild(), vorher);

    // Two rows share ID 1, which a primary key cannot hold.
    EXPECT_THROW(Tabellenumbau::PrimaerschluesselSetzen(AUDaten, QStringLiteral("Doppelt"), QStringLiteral("ID")), db::Error);
}

} // namespace
