/*
 * Exercises the database layer on a real SQLite file: structure lookup, transactions, locks, file
 * faults, text functions, flag values, memory tables and closing. DbFixture gives each test a new
 * data folder and an open connection to it; where a second program is needed, the test opens
 * another Database on the same path. Changes go in through a Table or plain SQL and are then read
 * back by another way, such as count(), so that rows held by an open table do not pass for rows in
 * the file.
 */
#include "DbFixture.h"

#include "platform/db/Catalogue.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Table.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <optional>

using namespace db;

namespace {

// Asks the file with a query of its own, so the answer does not depend on what an open Table has
// read. A table name cannot be bound as a parameter, so it is quoted into the text.
int count(Database& db, const QString& table)
{
    Query q(db, QStringLiteral("SELECT COUNT(*) FROM ") + quoteIdentifier(table));
    q.Open();
    return q.Fields(0).AsInteger();
}

} // namespace

// Lower-case names are found too, so the lookup ignores case. A created memory table is not
// reported here; its own Exists() answers for it.
TEST_F(DbFixture, TableExistsAnswersForTheDataFolderOnly)
{
    EXPECT_TRUE(database.TableExists(QStringLiteral("firma")));
    EXPECT_TRUE(database.TableExists(QStringLiteral("Codes")));
    EXPECT_TRUE(database.TableExists(QStringLiteral("codesim")));
    EXPECT_FALSE(database.TableExists(QStringLiteral("Gibtsnicht")));
    Table tt(database, QStringLiteral("tt"), Storage::Memory);
    tt.CreateTable(Catalogue::InterneNummernEingabe());
    EXPECT_FALSE(database.TableExists(QStringLiteral("tt")));
}

// The structure is read once and read again when it changed, here or through another connection; a
// partial index keeps its condition.
TEST_F(DbFixture, StructureFollowsChangesMadeElsewhere)
{
    // Asks for the index list again on every call and returns a copy of the entry. The name is
    // looked up without the table in front: Firma_ixZusatz is found as ixZusatz.
    const auto index = [&](const QString& name) -> std::optional<IndexDef> {
        for (const IndexDef& i : database.Indexes(QStringLiteral("Firma")))
            if (i.name == name)
                return i;
        return std::nullopt;
    };
    const auto hatSpalte = [&](const QString& name) {
        for (const ColumnDef& c : database.Columns(QStringLiteral("firma")))
            if (c.name == name)
                return true;
        return false;
    };
    // These two lookups make the connection read the structure before it changes. Without them the
    // later checks would pass even if a structure once read was kept for good.
    EXPECT_FALSE(hatSpalte(QStringLiteral("Zusatz")));
    EXPECT_FALSE(index(QStringLiteral("ixZusatz")));

    Database other;
    other.Open(dir.datenPath());
    // Both changes go through the other connection, so this one gets no call that could tell it to
    // forget what it has read.
    other.ExecuteDirect(QStringLiteral("ALTER TABLE Firma ADD COLUMN Zusatz TEXT; "
                                       "CREATE INDEX Firma_ixZusatz ON Firma (Zusatz DESC) WHERE Zusatz IS NOT NULL"));
    EXPECT_TRUE(hatSpalte(QStringLiteral("Zusatz")));
    const std::optional<IndexDef> neu = index(QStringLiteral("ixZusatz"));
    ASSERT_TRUE(neu);
    EXPECT_EQ(neu->fields, QStringList{QStringLiteral("Zusatz")});
    EXPECT_TRUE(neu->descending);
    // The condition comes back as bare text, without the word WHERE.
    EXPECT_EQ(neu->condition, QStringLiteral("Zusatz IS NOT NULL"));

    // Now the change is made on the connection under test itself, to an index that the other one
    // created.
    database.ExecuteDirect(QStringLiteral("DROP INDEX Firma_ixZusatz"));
    EXPECT_FALSE(index(QStringLiteral("ixZusatz")));
    // Asked before the table exists, so that a remembered "no" would make the last check fail.
    EXPECT_FALSE(database.TableExists(QStringLiteral("Neu")));
    other.ExecuteDirect(QStringLiteral("CREATE TABLE Neu (ID INTEGER)"));
    EXPECT_TRUE(database.TableExists(QStringLiteral("neu")));
}

TEST_F(DbFixture, TransactionsCommitOrLeaveNothing)
{
    Table firma(database, QStringLiteral("Firma"));
    firma.Open();
    auto addRow = [&](const char* name) {
        firma.Append();
        firma.FieldByName(QStringLiteral("Name")) = QString::fromUtf8(name);
        firma.Post();
    };
    database.StartTransaction();
    EXPECT_TRUE(database.InTransaction());
    // A second start is refused and leaves the first transaction open, as the rollback below still
    // removes the row.
    EXPECT_THROW(database.StartTransaction(), Error);
    addRow("weg");
    database.Rollback();
    EXPECT_FALSE(database.InTransaction());
    EXPECT_EQ(count(database, QStringLiteral("Firma")), 0);

    // The exception leaves the block without commit(), so the destructor of the transaction has to
    // roll back.
    try {
        Transaction t(database);
        addRow("auch weg");
        throw Error(QStringLiteral("Abbruch"));
    } catch (const Error&) {
    }
    EXPECT_FALSE(database.InTransaction());
    EXPECT_EQ(count(database, QStringLiteral("Firma")), 0);
    {
        Transaction t(database);
        addRow("bleibt");
        t.commit();
    }
    // The rows rolled back were posted through this same table, so it is read again before its own
    // count is compared. The remaining row has ID 1, so the two lost inserts used up no key.
    firma.Refresh();
    EXPECT_EQ(firma.RecordCount(), 1);
    // The key of a deleted row is never given again.
    EXPECT_EQ(firma.FieldByName(QStringLiteral("ID")).AsInteger(), 1);
    // With the table empty, a key derived from the highest one present would be 1 again. The
    // expected 2 shows that the last key given outlives its row.
    firma.EmptyTable();
    addRow("neu");
    EXPECT_EQ(firma.FieldByName(QStringLiteral("ID")).AsInteger(), 2);
}

TEST_F(DbFixture, ALockHeldElsewhereFailsAfterTheRetriesWithAGermanMessage)
{
    Database other;
    other.Open(dir.datenPath());
    other.StartTransaction();
    // The uncommitted insert makes sure that the write lock is held, whichever way the transaction
    // began.
    other.ExecuteDirect(QStringLiteral("INSERT INTO Firma (Name) VALUES ('andere')"));

    QElapsedTimer timer;
    timer.start();
    try {
        database.ExecuteDirect(QStringLiteral("INSERT INTO Firma (Name) VALUES ('wir')"));
        FAIL() << "no lock error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.isLocked());
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Die Daten sind von einem anderen Benutzer")));
    }
    // The waits between the attempts add up to about retries times wait; 100 ms are allowed for
    // coarse timers. An error that came at once would fail here.
    EXPECT_GE(timer.elapsed(), Database::LockRetries * Database::LockRetryWaitMs - 100);
    other.Commit();
    // The same statement succeeds once the lock is gone. Two rows, "andere" and one "wir", show
    // that the refused attempt wrote nothing.
    EXPECT_NO_THROW(database.ExecuteDirect(QStringLiteral("INSERT INTO Firma (Name) VALUES ('wir')")));
    EXPECT_EQ(count(database, QStringLiteral("Firma")), 2);
}

// A fault of the file itself (disk full, no right to write, no database at all) is named in German with the
// file, never in the engine's own words, and a table that cannot be read is not "repaired" into the file.
TEST_F(DbFixture, FaultsOfTheFileAreNamedInGermanWithTheFile)
{
    const QString datei = dir.datenPath() + QStringLiteral("/tarvex.db");
    const auto fehler = [](const std::function<void()>& aktion) {
        try {
            aktion();
        } catch (const Error& e) {
            return e;
        }
        return Error(QStringLiteral("kein Fehler"));
    };
    // 2000 names of 200 characters are about 400,000 characters, more than the existing pages can
    // take in. The first insert that fails ends the loop by its exception.
    const auto einfuegen = [&] {
        for (int i = 0; i < 2000; ++i)
            database.ExecuteDirect(QStringLiteral("INSERT INTO Personal (Name) VALUES ('%1')").arg(QString(200, u'x')));
    };

    // SQLite does not set this limit below the present size of the file, so 1 freezes the file at
    // the pages it has.
    database.ExecuteDirect(QStringLiteral("PRAGMA max_page_count = 1")); // no page beyond those there are
    const Error voll = fehler(einfuegen);
    EXPECT_EQ(voll.fileFault(), FileFault::DiskFull) << voll.message().toStdString();
    EXPECT_TRUE(voll.message().contains(QStringLiteral("Der Datenträger ist voll"))) << voll.message().toStdString();

    // Makes this connection refuse writes without changing the rights of the file, which would
    // have no effect for a privileged user.
    database.ExecuteDirect(QStringLiteral("PRAGMA query_only = 1"));
    const Error schreibschutz = fehler(einfuegen);
    EXPECT_EQ(schreibschutz.fileFault(), FileFault::NoAccess) << schreibschutz.message().toStdString();
    database.Close();

    // The connection is closed before this, so that no open handle or cached page stands between
    // the test and the overwritten file. 8192 times 'T' has no SQLite header and is therefore no
    // database.
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(8192, 'T'));
    f.close();
    Table firma(database, QStringLiteral("Firma"));
    // Opening and repairing are run together, as the fault may be noticed at either step.
    const Error kaputt = fehler([&] {
        database.Open(dir.datenPath());
        firma.OpenWithRepair();
    });
    EXPECT_EQ(kaputt.fileFault(), FileFault::Damaged) << kaputt.message().toStdString();
    EXPECT_EQ(QFileInfo(datei).size(), 8192);

    for (const Error& e : {voll, schreibschutz, kaputt}) {
        // The message contains the path, so the words searched for below must not occur in the
        // name of the temporary folder either. The comparison heeds case.
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(datei))) << e.message().toStdString();
        for (const char* englisch : {"database", "disk", "readonly", "file"})
            EXPECT_FALSE(e.message().contains(QLatin1String(englisch))) << e.message().toStdString();
    }
}

TEST_F(DbFixture, TextFunctionsKnowUmlauts)
{
    // Covers what SQLite's built-in functions do for ASCII letters only: "ß" becomes "SS", LIKE
    // and NOCASE_DE treat Ü and ü alike. The last two columns show that an escaped underscore
    // matches itself and no longer any character.
    Query q(database, QStringLiteral("SELECT upper('müßig äö'), lower('ÄÖÜ'), 'MÜLLER' LIKE 'mü%', 'Müller' = 'MÜLLER' COLLATE NOCASE_DE, "
                                     "'äb' < 'ÄC' COLLATE NOCASE_DE, 'a_c' LIKE 'a\\_c' ESCAPE '\\', 'abc' LIKE 'a\\_c' ESCAPE '\\'"));
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString(), QString::fromUtf8("MÜSSIG ÄÖ"));
    EXPECT_EQ(q.Fields(1).AsString(), QString::fromUtf8("äöü"));
    EXPECT_EQ(q.Fields(2).AsInteger(), 1);
    EXPECT_EQ(q.Fields(3).AsInteger(), 1);
    EXPECT_EQ(q.Fields(4).AsInteger(), 1);
    EXPECT_EQ(q.Fields(5).AsInteger(), 1);
    EXPECT_EQ(q.Fields(6).AsInteger(), 0);

    // A prefix that differs from row to row, with and without umlauts, blanks and dashes on either side.
    Query anfang(database, QStringLiteral("SELECT starts_with_ignoring(column1, column2, '- ') FROM (VALUES ('B-A 12', 'b a'), "
                                          "('ÄRGER', 'är-g'), ('ÖL', 'OL'), ('AB', 'ABC'), ('A-', 'a--'), ('', ''))"));
    anfang.Open();
    QList<int> treffer;
    for (anfang.First(); !anfang.Eof(); anfang.Next())
        treffer << anfang.Fields(0).AsInteger();
    // 'B-A 12' is compared as BA12 and begins with "ba". 'ÖL' does not begin with 'OL', as an
    // umlaut is not its base vowel, and 'AB' is shorter than its prefix. 'A-' and 'a--' both
    // shrink to one letter, and an empty text begins with an empty one.
    EXPECT_EQ(treffer, (QList<int>{1, 1, 0, 0, 1, 1}));
}

TEST_F(DbFixture, FlagsReadAlikeInFieldsFiltersAndSql)
{
    struct Case
    {
        QVariant stored;
        std::optional<bool> truth; // empty: the field refuses the value
    };
    // Empty counts as false and any number other than zero as true, even 0.5 and -1. Text is read
    // without regard to case and outer blanks, and bytes like text. "ja" is neither true nor
    // false.
    const QList<Case> cases{
        {QVariant(), false},      {1, true},
        {0, false},               {2, true},
        {-1, true},               {0.5, true},
        {0.0, false},             {QStringLiteral("True"), true},
        {QStringLiteral(" true "), true}, {QStringLiteral("TRUE"), true},
        {QStringLiteral("False"), false}, {QStringLiteral("false "), false},
        {QStringLiteral("ja"), std::nullopt}, {QByteArray("True"), true},
    };
    // The values are bound directly instead of being assigned to a field, so that no field
    // conversion changes them on the way in.
    Statement insert(database.handle(), QStringLiteral("INSERT INTO AUPruefung (ID, PruefungGeloescht) VALUES (?, ?)"));
    for (int id = 0; id < cases.size(); ++id) {
        insert.bindAll({id + 1, cases[id].stored});
        insert.execute();
    }

    QList<int> notTrue;
    Table t(database, QStringLiteral("AUPruefung"));
    t.Open();
    // Table and list are walked side by side, so the table must show its rows by ID, which is the
    // position in the list plus one.
    for (const Case& c : cases) {
        const int id = t.FieldByName(QStringLiteral("ID")).AsInteger();
        SCOPED_TRACE(id);
        const Field& flag = t.FieldByName(QStringLiteral("PruefungGeloescht"));
        if (c.truth) {
            EXPECT_EQ(flag.AsBoolean(), *c.truth);
            EXPECT_EQ(flag.Value().toBool(), *c.truth);
        } else {
            EXPECT_THROW(flag.AsBoolean(), Error);
        }
        // Refused values are collected together with false and empty ones, giving the IDs 1, 3, 7,
        // 11, 12 and 13.
        if (!c.truth.value_or(false))
            notTrue << id;
        t.Next();
    }

    // IS NOT also holds for NULL; with <> the empty and undecided flags would drop out of the
    // result.
    Query sql(database, QStringLiteral("SELECT ID FROM AUPruefung WHERE wahr(PruefungGeloescht) IS NOT 1 ORDER BY ID"));
    sql.Open();
    EXPECT_EQ(ids(sql), notTrue);
    // The filter must agree with the SQL above, and it passes over "ja" without the error that the
    // field raises.
    t.SetFilter(QStringLiteral("PruefungGeloescht <> TRUE"));
    t.SetFiltered(true);
    EXPECT_EQ(ids(t), notTrue);
}

TEST_F(DbFixture, MemoryTablesWorkLikeDataTables)
{
    Table nummern(database, QStringLiteral("InterneNummern2"), Storage::Memory);
    EXPECT_FALSE(nummern.Exists());
    nummern.CreateTable(Catalogue::InterneNummernAuswahl(true));
    EXPECT_TRUE(nummern.Exists());
    nummern.SetIndexName(QStringLiteral("TIndex1"));
    nummern.Open();
    int id = 0;
    for (const char* anzeige : {"A000009", "a000010", "B000001"}) {
        nummern.Append();
        nummern.FieldByName(QStringLiteral("Anzeige")) = QString::fromUtf8(anzeige);
        nummern.FieldByName(QStringLiteral("ID")) = ++id;
        nummern.Post();
    }
    // Descending and without regard to case. By plain character codes "a000010" would come before
    // "B000001", as small letters have the higher codes.
    EXPECT_EQ(column(nummern, QStringLiteral("Anzeige")), (QList<QVariant>{"B000001", "a000010", "A000009"}));
    nummern.EmptyTable();
    EXPECT_EQ(nummern.RecordCount(), 0);
    nummern.Close();
    // EmptyTable above removed the rows but kept the table; this removes the table itself.
    nummern.DeleteTable();
    EXPECT_FALSE(nummern.Exists());

    // The data folder is untouched by memory tables of the same name.
    Table md(database, QStringLiteral("Firma"), Storage::Memory);
    md.CreateTable(*Catalogue::Tabelle(QStringLiteral("Firma")));
    md.Open();
    md.Append();
    md.FieldByName(QStringLiteral("Name")) = QStringLiteral("nur im Speicher");
    md.Post();
    // The query reads the table in the data folder, although a memory table called Firma is open
    // with one row.
    EXPECT_EQ(count(database, QStringLiteral("Firma")), 0);
}

// The protection holds on two levels: the table refuses to edit, and the connection refuses a
// plain DELETE that goes past the table. The final count shows that the rows are still there.
TEST_F(DbFixture, CodesAreReadOnly)
{
    Table codes(database, QStringLiteral("Codes"));
    codes.Open();
    EXPECT_FALSE(codes.CanModify());
    EXPECT_THROW(codes.Edit(), Error);
    EXPECT_THROW(database.ExecuteDirect(QStringLiteral("DELETE FROM Codes")), Error);
    EXPECT_GE(codes.RecordCount(), 2);
}

TEST_F(DbFixture, ClosingTheDatabaseClosesItsDataSets)
{
    Table firma(database, QStringLiteral("Firma"));
    firma.Open();
    Query insert(database, QStringLiteral("INSERT INTO Firma (Name) VALUES (:n)"));
    insert.ParamByName(QStringLiteral("n")).SetAsString(QStringLiteral("vorher"));
    insert.ExecSQL();
    database.Close();
    // The table object survives the closing but is inactive, and using it raises an error until it
    // is opened again.
    EXPECT_FALSE(firma.Active());
    EXPECT_THROW(firma.First(), Error);
    database.Open(dir.datenPath());
    insert.ExecSQL(); // prepared again on the new connection
    firma.Open();
    // The parameter kept its value over the closing, so both rows are called "vorher": one written
    // before, one after.
    EXPECT_EQ(firma.RecordCount(), 2);
}
