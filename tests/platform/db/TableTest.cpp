/*
 * Exercises Table against a real database: index orders, ranges, searches, field conversion,
 * editing, events, master and detail, and refreshing. Most tests start from six rows that the
 * fixture appends through the table itself, then change data through the table, through SQL on the
 * same connection or through a second connection. The results are read back from the cursor and,
 * where storage matters, by a separate query. Later tests compare the table with a plain SQL query
 * or a freshly opened table, because the table reads its rows in parts and places new ones itself.
 */
#include "DbFixture.h"
#include "support/Datenbankhilfen.h"

#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QSignalSpy>

using namespace db;

namespace {

struct Movement
{
    const char* typ;
    QDate datum;
    QVariant anzahl;
};

// Goes through Append and Post like a user's entry, so the events fire and the cursor ends on the
// new record. An invalid QDate leaves the date empty.
void append(Table& t, const Movement& m)
{
    t.Append();
    t.FieldByName(QStringLiteral("Typ")) = QString::fromUtf8(m.typ);
    t.FieldByName(QStringLiteral("Datum")) = m.datum;
    t.FieldByName(QStringLiteral("Anzahl")) = m.anzahl;
    t.Post();
}

// Asks the database directly, past the table's own buffers, so a test sees what was really stored.
// The query must return a row.
int scalar(Database& db, const QString& sql)
{
    Query q(db, sql);
    q.Open();
    return q.Fields(0).AsInteger();
}

// The rows are chosen for their edge cases: IDs 3 and 6 share a date, ID 4 has none, and three
// rows share the type NS. The table is left open without an index, with the cursor on ID 6.
class TableTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        plaketten.Open();
        // IDs 1..6
        for (const Movement& m : {Movement{"NS", QDate(2024, 5, 1), 10}, Movement{"PL", QDate(2023, 1, 1), 5},
                                  Movement{"NS", QDate(2024, 1, 15), -1}, Movement{"RS", QDate(), 3},
                                  Movement{"NS", QDate(2025, 2, 1), 7}, Movement{"F4", QDate(2024, 1, 15), -2}})
            append(plaketten, m);
    }

    Table plaketten{database, QStringLiteral("AUPlaketten")};
};

} // namespace

TEST_F(TableTest, CursorWalksTheChosenIndexOrder)
{
    // An empty index name means the order of the IDs. ixTyp sorts by type and then by date, so the
    // NS rows come as 3 (January 2024), 1 (May 2024), 5 (2025).
    const QList<std::pair<QString, QList<int>>> orders{
        {QString(), {1, 2, 3, 4, 5, 6}},
        {QStringLiteral("ixDatum"), {4, 2, 3, 6, 1, 5}},    // empty date first, equal dates by row
        {QStringLiteral("Sortierung"), {5, 1, 3, 6, 2, 4}}, // descending, newest first
        {QStringLiteral("ixTyp"), {6, 3, 1, 5, 2, 4}},
    };
    for (const auto& [index, expected] : orders) {
        plaketten.SetIndexName(index);
        EXPECT_EQ(ids(plaketten), expected) << index.toStdString();
    }
    EXPECT_THROW(plaketten.SetIndexName(QStringLiteral("gibtsnicht")), Error);
}

TEST_F(TableTest, CursorMovesKeepEofBofAndRecNo)
{
    // The order is now 4, 2, 3, 6, 1, 5; the record numbers below count along this list.
    plaketten.SetIndexName(QStringLiteral("ixDatum"));
    plaketten.First();
    EXPECT_TRUE(plaketten.Bof());
    EXPECT_FALSE(plaketten.Eof());
    EXPECT_EQ(plaketten.RecNo(), 1);
    // A step back from the first row stays there, and Bof remains set.
    plaketten.Prior();
    EXPECT_TRUE(plaketten.Bof());
    EXPECT_EQ(plaketten.RecNo(), 1);
    EXPECT_EQ(plaketten.MoveBy(3), 3);
    EXPECT_EQ(plaketten.RecNo(), 4);
    EXPECT_EQ(plaketten.FieldByName(QStringLiteral("ID")).AsInteger(), 6);
    // MoveBy returns the steps really made: from record 4 of 6 only two are left. Running into the
    // end sets Eof but keeps the cursor on the last row.
    EXPECT_EQ(plaketten.MoveBy(10), 2);
    EXPECT_TRUE(plaketten.Eof());
    EXPECT_EQ(plaketten.RecNo(), 6);
    // Another Next at the end must not leave the last row, so the fields still show ID 5.
    plaketten.Next();
    EXPECT_TRUE(plaketten.Eof());
    EXPECT_EQ(plaketten.FieldByName(QStringLiteral("ID")).AsInteger(), 5);
    plaketten.Last();
    plaketten.Prior();
    // Moving back from the end clears Eof again.
    EXPECT_FALSE(plaketten.Eof());
    EXPECT_EQ(plaketten.RecNo(), 5);
    plaketten.SetRecNo(2);
    EXPECT_EQ(plaketten.FieldByName(QStringLiteral("ID")).AsInteger(), 2);
    EXPECT_EQ(plaketten.RecordCount(), 6);
}

TEST_F(TableTest, RangeShowsOnlyTheKeysBetweenItsBounds)
{
    struct Case
    {
        const char* index;
        QVariantList start;
        QVariantList end;
        QList<int> expected;
    };
    // Both bounds belong to the range, and the values apply to the leading fields of the index. An
    // empty value is a key of its own: from empty to empty finds just the row without a date, ID
    // 4. A range without a match gives an empty table, not an error.
    const QList<Case> cases{
        {"ixTyp2", {QStringLiteral("NS")}, {QStringLiteral("NS")}, {1, 3, 5}},
        {"ixTyp", {QStringLiteral("NS"), QDate(2024, 1, 1)}, {QStringLiteral("NS"), QDate(2024, 12, 31)}, {3, 1}},
        {"ixDatum", {QDate(2024, 1, 1)}, {QDate(2024, 12, 31)}, {3, 6, 1}},
        {"ixDatum", {QVariant()}, {QVariant()}, {4}},
        {"ixTyp2", {QStringLiteral("XX")}, {QStringLiteral("XX")}, {}},
    };
    for (const Case& c : cases) {
        plaketten.SetIndexName(QString::fromLatin1(c.index));
        plaketten.SetRange(c.start, c.end);
        EXPECT_EQ(ids(plaketten), c.expected) << c.index;
        EXPECT_EQ(plaketten.RecordCount(), c.expected.size());
        // Without the range all six rows must be back before the next case sets another index.
        plaketten.CancelRange();
        EXPECT_EQ(plaketten.RecordCount(), 6);
    }
}

TEST_F(TableTest, FindKeyAndLocateMoveToTheFirstMatch)
{
    plaketten.SetIndexName(QStringLiteral("ixTyp"));
    // A key may give just the leading fields of the index. The first NS row in ixTyp order is ID
    // 3, from January 2024, not ID 1.
    ASSERT_TRUE(plaketten.FindKey({QStringLiteral("NS")}));
    EXPECT_EQ(plaketten.FieldByName(QStringLiteral("ID")).AsInteger(), 3);
    ASSERT_TRUE(plaketten.FindKey({QStringLiteral("NS"), QDate(2025, 2, 1)}));
    EXPECT_EQ(plaketten.FieldByName(QStringLiteral("ID")).AsInteger(), 5);
    // This index tells upper from lower case, and a failed search leaves the cursor where it was,
    // on ID 5.
    EXPECT_FALSE(plaketten.FindKey({QStringLiteral("ns")}));
    EXPECT_EQ(plaketten.FieldByName(QStringLiteral("ID")).AsInteger(), 5);

    // Locate names its own fields, separated by semicolons, and takes one value for each in the
    // same order. Case is ignored just because the option asks for it.
    EXPECT_TRUE(plaketten.Locate(QStringLiteral("Typ;Anzahl"), QVariantList{QStringLiteral("ns"), 10}, LocateOption::CaseInsensitive));
    EXPECT_EQ(plaketten.FieldByName(QStringLiteral("ID")).AsInteger(), 1);
    // An empty value finds the row whose date is empty.
    EXPECT_TRUE(plaketten.Locate(QStringLiteral("Datum"), QVariant()));
    EXPECT_EQ(plaketten.FieldByName(QStringLiteral("ID")).AsInteger(), 4);
}

TEST_F(TableTest, EmptyIsNullAndNullReadsAsNothing)
{
    plaketten.Append();
    Field& erl = plaketten.FieldByName(QStringLiteral("Erlaeuterung"));
    erl = QStringLiteral("x");
    // An empty string clears the field, even over a value set just before.
    erl = QString();
    plaketten.FieldByName(QStringLiteral("Anzahl")).SetAsString(QString());
    plaketten.Post();
    // The field reference was taken before Post and is still valid after it; it now reads the
    // posted record.
    EXPECT_TRUE(erl.IsNull());
    EXPECT_EQ(erl.AsString(), QString());
    const Field& anzahl = plaketten.FieldByName(QStringLiteral("Anzahl"));
    EXPECT_TRUE(anzahl.IsNull());
    EXPECT_EQ(anzahl.AsInteger(), 0);
    EXPECT_FALSE(plaketten.FieldByName(QStringLiteral("Datum")).AsDate().isValid());
    // The query proves that NULL was stored and not an empty text or a zero; Typ was never
    // assigned and is NULL too.
    EXPECT_EQ(scalar(database, QStringLiteral("SELECT COUNT(*) FROM AUPlaketten WHERE Erlaeuterung IS NULL AND Anzahl IS NULL AND Typ IS NULL")), 1);
}

TEST_F(TableTest, FieldsConvertToTheirColumnType)
{
    Table pruefung(database, QStringLiteral("AUPruefung"));
    pruefung.Open();
    pruefung.Append();
    struct Case
    {
        const char* field;
        QVariant input;
        QVariant stored; // invalid: refused
    };
    // Numbers in text may have blanks around them but no other characters. PlaketteJahr ends at
    // 32767, the largest 16-bit value, and 1 << 31 is one more than a signed 32-bit number holds.
    // Text that is too long is cut to the column, here to four characters, while numbers out of
    // range and impossible dates are refused.
    const QList<Case> cases{
        {"PlaketteJahr", QStringLiteral(" 2024 "), 2024},
        {"PlaketteJahr", 32767, 32767},
        {"PlaketteJahr", 32768, {}},
        {"PlaketteJahr", QStringLiteral("20x4"), {}},
        {"NichtPruefbarOBD", qint64(1) << 31, {}},
        {"SchluesselNrZu2", QStringLiteral("ABCDE"), QStringLiteral("ABCD")},
        {"PruefungDatum", QStringLiteral("15.03.2024"), QDate(2024, 3, 15)},
        {"PruefungDatum", QStringLiteral("2024-03-15"), QDate(2024, 3, 15)},
        {"PruefungDatum", QStringLiteral("31.02.2024"), {}},
        {"PruefungGeloescht", QStringLiteral("True"), true},
        {"PruefungGeloescht", 0, false},
    };
    for (const Case& c : cases) {
        Field& f = pruefung.FieldByName(QString::fromLatin1(c.field));
        // Starting from an empty field shows that a refused value leaves nothing behind.
        f.Clear();
        if (c.stored.isValid()) {
            f.SetValue(c.input);
            EXPECT_EQ(f.Value(), c.stored) << c.field;
        } else {
            EXPECT_THROW(f.SetValue(c.input), Error) << c.field;
            EXPECT_TRUE(f.IsNull()) << c.field;
        }
    }
    // The last date case was refused and left the field empty, so a valid date is set again before
    // posting.
    pruefung.FieldByName(QStringLiteral("PruefungDatum")) = QDate(2024, 3, 15);
    pruefung.Post();
    EXPECT_EQ(pruefung.FieldByName(QStringLiteral("PruefungDatum")).AsString(), QStringLiteral("15.03.2024"));
    // Dates are stored as ISO text, though AsString shows them in German form, and false is stored
    // as 0.
    EXPECT_EQ(scalar(database, QStringLiteral("SELECT COUNT(*) FROM AUPruefung WHERE PruefungDatum = '2024-03-15' AND PruefungGeloescht = 0")), 1);
    EXPECT_THROW(pruefung.FieldByName(QStringLiteral("Person")) = QStringLiteral("x"), Error); // browse state
}

TEST_F(TableTest, AbortInBeforePostWritesNothingAndKeepsTheState)
{
    bool refuse = true;
    // The handler reads the flag by reference, so the test can switch the refusal on and off
    // between posts.
    plaketten.BeforePost = [&](DataSet&) {
        if (refuse)
            throw Abort();
    };
    plaketten.Append();
    plaketten.FieldByName(QStringLiteral("Typ")) = QStringLiteral("RS");
    // Abort reaches the caller, and the record stays in insert state with its values, so the same
    // Post can be tried again later.
    EXPECT_THROW(plaketten.Post(), Abort);
    EXPECT_EQ(plaketten.State(), DataSetState::Insert);
    EXPECT_EQ(plaketten.FieldByName(QStringLiteral("Typ")).AsString(), QStringLiteral("RS"));
    EXPECT_EQ(scalar(database, QStringLiteral("SELECT COUNT(*) FROM AUPlaketten")), 6);
    refuse = false;
    plaketten.Post();
    EXPECT_EQ(plaketten.State(), DataSetState::Browse);
    EXPECT_EQ(scalar(database, QStringLiteral("SELECT COUNT(*) FROM AUPlaketten")), 7);

    refuse = true;
    plaketten.First();
    plaketten.Edit();
    plaketten.FieldByName(QStringLiteral("Anzahl")) = 99;
    EXPECT_THROW(plaketten.Post(), Abort);
    EXPECT_EQ(plaketten.State(), DataSetState::Edit);
    // The stored value is still 10 while the edit buffer holds 99; Cancel then brings the 10 back
    // to the field.
    EXPECT_EQ(scalar(database, QStringLiteral("SELECT Anzahl FROM AUPlaketten WHERE ID = 1")), 10);
    plaketten.Cancel();
    EXPECT_EQ(plaketten.FieldByName(QStringLiteral("Anzahl")).AsInteger(), 10);
}

TEST_F(TableTest, WritesKeepTheCursorOnTheRecord)
{
    plaketten.SetIndexName(QStringLiteral("Sortierung"));
    append(plaketten, {"PL", QDate(2024, 3, 1), 1}); // ID 7, sorts between 1 and 3
    // The new row is sorted in at once and the cursor goes with it: 5, 1, 7, 3, 6, 2, 4. Next
    // therefore leads to ID 3 and not to the end.
    EXPECT_EQ(plaketten.FieldByName(QStringLiteral("ID")).AsInteger(), 7);
    EXPECT_EQ(plaketten.RecNo(), 3);
    plaketten.Next();
    EXPECT_EQ(plaketten.FieldByName(QStringLiteral("ID")).AsInteger(), 3);

    plaketten.Edit(); // moves ID 3 to the top
    plaketten.FieldByName(QStringLiteral("Datum")) = QDate(2030, 1, 1);
    plaketten.Post();
    // The changed sort key moves the row, and the cursor follows the record instead of staying at
    // its old number. The order is now 3, 5, 1, 7, 6, 2, 4.
    EXPECT_EQ(plaketten.RecNo(), 1);

    plaketten.SetRecNo(2); // ID 5
    plaketten.Delete();
    EXPECT_EQ(plaketten.RecordCount(), 6);
    // After a deletion the cursor stands on the row that moved up into the place, here ID 1.
    EXPECT_EQ(plaketten.FieldByName(QStringLiteral("ID")).AsInteger(), 1);
    EXPECT_EQ(ids(plaketten), (QList<int>{3, 1, 7, 6, 2, 4}));
}

TEST_F(TableTest, MovingAwayPostsAModifiedRecordAndDropsAnUntouchedOne)
{
    plaketten.Append();
    // A new record without any input vanishes on a move, so no empty row gets into the table.
    plaketten.Next(); // untouched: cancelled
    EXPECT_EQ(plaketten.RecordCount(), 6);
    plaketten.Append();
    plaketten.FieldByName(QStringLiteral("Typ")) = QStringLiteral("F2");
    plaketten.First(); // modified: posted
    EXPECT_EQ(plaketten.RecordCount(), 7);
}

TEST_F(TableTest, EditingARowDeletedElsewhereFails)
{
    plaketten.First();
    // The row goes away by SQL, so the table still shows it until Edit.
    database.ExecuteDirect(QStringLiteral("DELETE FROM AUPlaketten WHERE ID = 1"));
    EXPECT_THROW(plaketten.Edit(), Error);
    // The failed Edit must not leave the table in edit state, and the count no longer includes the
    // lost row.
    EXPECT_EQ(plaketten.State(), DataSetState::Browse);
    EXPECT_EQ(plaketten.RecordCount(), 5);
}

TEST_F(TableTest, EventsAndDataSourceReportEveryStep)
{
    QStringList log;
    plaketten.BeforeInsert = [&](DataSet&) { log << QStringLiteral("BeforeInsert"); };
    // The handler fills in a default value while the record is being created, between BeforeInsert
    // and AfterInsert.
    plaketten.OnNewRecord = [&](DataSet& ds) {
        log << QStringLiteral("OnNewRecord");
        ds.FieldByName(QStringLiteral("Typ")) = QStringLiteral("PL");
    };
    plaketten.AfterInsert = [&](DataSet&) { log << QStringLiteral("AfterInsert"); };
    plaketten.BeforePost = [&](DataSet&) { log << QStringLiteral("BeforePost"); };
    plaketten.AfterPost = [&](DataSet&) { log << QStringLiteral("AfterPost"); };
    plaketten.BeforeEdit = [&](DataSet&) { log << QStringLiteral("BeforeEdit"); };
    plaketten.AfterCancel = [&](DataSet&) { log << QStringLiteral("AfterCancel"); };
    plaketten.BeforeDelete = [&](DataSet&) { log << QStringLiteral("BeforeDelete"); };
    plaketten.AfterDelete = [&](DataSet&) { log << QStringLiteral("AfterDelete"); };
    plaketten.AfterScroll = [&](DataSet&) { log << QStringLiteral("AfterScroll"); };

    DataSource ds(&plaketten);
    QSignalSpy states(&ds, &DataSource::stateChanged);
    QSignalSpy changes(&ds, &DataSource::dataChanged);
    QSignalSpy updates(&ds, &DataSource::updateData);

    plaketten.Append();
    EXPECT_FALSE(plaketten.Modified()); // values set in OnNewRecord do not count as a change
    // Drops the signals of the Append, so that just the one from the assignment is counted.
    changes.clear();
    Field& anzahl = plaketten.FieldByName(QStringLiteral("Anzahl"));
    anzahl = 4;
    ASSERT_EQ(changes.size(), 1);
    // A change to one field names that field; a null field stands for a change of the whole
    // record.
    EXPECT_EQ(changes.first().first().value<Field*>(), &anzahl);
    plaketten.Post();
    // Post first asks the data source for pending input, once.
    EXPECT_EQ(updates.size(), 1);
    plaketten.Edit();
    plaketten.Cancel();
    plaketten.Delete();
    // Append, Post, Edit and Cancel cause no AfterScroll here; only the deletion does, as it puts
    // the cursor on another row.
    EXPECT_EQ(log, (QStringList{"BeforeInsert", "OnNewRecord", "AfterInsert", "BeforePost", "AfterPost", "BeforeEdit",
                                "AfterCancel", "BeforeDelete", "AfterDelete", "AfterScroll"}));
    EXPECT_EQ(states.size(), 4); // insert, browse, edit, browse
    EXPECT_EQ(plaketten.RecordCount(), 6);

    log.clear();
    // While controls are disabled, moves send no data changes. Enabling them sends a single one to
    // make up for all the moves in between.
    plaketten.DisableControls();
    changes.clear();
    plaketten.First();
    plaketten.Next();
    EXPECT_TRUE(changes.isEmpty());
    plaketten.EnableControls();
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(TableTest, CalculatedFieldsFollowTheRecord)
{
    Table t(database, QStringLiteral("AUPlaketten"));
    Field& text = t.AddCalcField(QStringLiteral("Text"), FieldType::String, 20);
    // The handler joins two fields of whatever record is current and may assign the calculated
    // field even in browse state.
    t.OnCalcFields = [](DataSet& ds) {
        ds.FieldByName(QStringLiteral("Text")) =
            ds.FieldByName(QStringLiteral("Typ")).AsString() + QLatin1Char('/') + ds.FieldByName(QStringLiteral("Anzahl")).AsString();
    };
    t.Open();
    EXPECT_EQ(text.AsString(), QStringLiteral("NS/10"));
    t.Next();
    EXPECT_EQ(text.AsString(), QStringLiteral("PL/5"));
    t.Edit();
    t.FieldByName(QStringLiteral("Anzahl")) = 6;
    // The field is calculated anew as soon as a field it depends on changes, not only at Post.
    EXPECT_EQ(text.AsString(), QStringLiteral("PL/6"));
    t.Close();
    // The field object outlives Close and reads as empty, without keeping the last row's text.
    EXPECT_TRUE(text.IsNull());
}

TEST_F(TableTest, DetailTableFollowsItsMaster)
{
    Table geraete(database, QStringLiteral("Geraete"));
    geraete.Open();
    for (const char* name : {"Tester", "Messgerät"}) {
        geraete.Append();
        geraete.FieldByName(QStringLiteral("Bezeichnung")) = QString::fromUtf8(name);
        geraete.Post();
    }
    // Written in mixed order: documents a and c belong to device 1, b to device 2.
    database.ExecuteDirect(QStringLiteral("INSERT INTO dokumente (ID_Geraet, Dokument) VALUES (1, 'a'), (2, 'b'), (1, 'c')"));
    DataSource master(&geraete);
    Table dokumente(database, QStringLiteral("dokumente"));
    dokumente.SetIndexName(QStringLiteral("ixGeraet"));
    // The master's ID is matched with the detail's ID_Geraet, the field that the chosen index
    // leads with.
    dokumente.SetMasterSource(&master, QStringLiteral("ID"), QStringLiteral("ID_Geraet"));
    dokumente.Open();

    geraete.First();
    EXPECT_EQ(column(dokumente, QStringLiteral("Dokument")), (QList<QVariant>{"a", "c"}));
    geraete.Next();
    EXPECT_EQ(column(dokumente, QStringLiteral("Dokument")), (QList<QVariant>{"b"}));
    dokumente.Append();
    // A new detail row takes the key of the current master row by itself, so it belongs to device
    // 2 and appears next to b.
    EXPECT_EQ(dokumente.FieldByName(QStringLiteral("ID_Geraet")).AsInteger(), 2);
    dokumente.FieldByName(QStringLiteral("Dokument")) = QStringLiteral("d");
    dokumente.Post();
    EXPECT_EQ(dokumente.RecordCount(), 2);
}

TEST_F(DbFixture, CaseInsensitiveIndexOrdersAndFindsUmlauts)
{
    Table t(database, QStringLiteral("AUPruefung"));
    t.SetIndexName(QStringLiteral("Person"));
    t.Open();
    for (const char* person : {"zander", "Ärger", "apfel", "Bauer", "ärmel"}) {
        t.Append();
        t.FieldByName(QStringLiteral("Person")) = QString::fromUtf8(person);
        t.Post();
    }
    // Case is ignored, or Bauer would come before apfel. Umlauts sort after z instead of next to
    // their base letters.
    EXPECT_EQ(column(t, QStringLiteral("Person")),
              (QList<QVariant>{"apfel", "Bauer", "zander", QString::fromUtf8("Ärger"), QString::fromUtf8("ärmel")}));
    // Ä and ä count as equal too, which SQLite's built-in NOCASE does not do, as it folds ASCII
    // letters only.
    ASSERT_TRUE(t.FindKey({QString::fromUtf8("ÄRMEL")}));
    EXPECT_EQ(t.FieldByName(QStringLiteral("Person")).AsString(), QString::fromUtf8("ärmel"));
}

TEST_F(DbFixture, WalksAcrossReadWindowsInEveryDirection)
{
    // 37 and 300 share no factor, so the 300 rows get 300 different dates, in an order unlike that
    // of their IDs.
    database.ExecuteDirect(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                          "INSERT INTO AUPlaketten (Anzahl, Datum) SELECT i, date('2024-01-01', ((i * 37) % 300) || ' days') FROM n"));
    // Plain SQL gives the order that the table has to match, with the row number deciding between
    // equal dates.
    Query expected(database, QStringLiteral("SELECT Anzahl FROM AUPlaketten ORDER BY Datum, rowid"));
    expected.Open();
    const QList<QVariant> order = column(expected, QStringLiteral("Anzahl"));
    ASSERT_EQ(order.size(), 300);

    Table t(database, QStringLiteral("AUPlaketten"));
    t.SetIndexName(QStringLiteral("ixDatum"));
    t.Open();
    EXPECT_EQ(column(t, QStringLiteral("Anzahl")), order);
    QList<QVariant> backwards;
    for (t.Last(); !t.Bof(); t.Prior())
        backwards.prepend(t.FieldByName(QStringLiteral("Anzahl")).Value());
    EXPECT_EQ(backwards, order);
    // Jumps to both ends, far apart and between neighbours; RecNo counts from 1, the list from 0.
    for (int recNo : {150, 3, 299, 64, 65, 1, 300}) {
        t.SetRecNo(recNo);
        EXPECT_EQ(t.FieldByName(QStringLiteral("Anzahl")).Value(), order[recNo - 1]) << recNo;
    }

    // A row that another program deletes shows empty in its place until the next refresh.
    Database other;
    other.Open(dir.datenPath());
    Query remove(other, QStringLiteral("DELETE FROM AUPlaketten WHERE Anzahl = :a"));
    // Index 200 in the list is record 201.
    remove.ParamByName(QStringLiteral("a")).SetValue(order[200]);
    EXPECT_EQ(remove.ExecSQL(), 1);
    // Going to 100 first takes the cursor well away, so that the move to 201 has to meet the
    // deletion.
    t.SetRecNo(100);
    t.SetRecNo(201);
    EXPECT_TRUE(t.FieldByName(QStringLiteral("Anzahl")).IsNull());
    t.SetRecNo(202);
    // The later rows keep their numbers: record 202 is still the row it was.
    EXPECT_EQ(t.FieldByName(QStringLiteral("Anzahl")).Value(), order[201]);
}

// Opening a big table reads its first row, not all of its rows: the rest is read when a move or a count needs
// it, from the place of that first row even when another program added rows before it meanwhile.
TEST_F(DbFixture, OpeningReadsTheFirstRowOnly)
{
    database.ExecuteDirect(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
                                          "INSERT INTO AUPlaketten (Anzahl, Datum) SELECT i, date('2024-01-01', (i % 300) || ' days') FROM n"));
    // Read beforehand so that its cost does not count towards the steps measured below.
    database.Columns(QStringLiteral("AUPlaketten")); // the structure is read once per connection
    Table t(database, QStringLiteral("AUPlaketten"));
    t.SetIndexName(QStringLiteral("ixDatum"));
    {
        // The counter lives in a block of its own, so that nothing but the Open runs under it.
        const Schrittzaehler schritte(database);
        t.Open();
        EXPECT_LT(schritte.tausende(), 20) << "a walk through 50,000 rows takes a few hundred";
    }
    EXPECT_EQ(t.FieldByName(QStringLiteral("Datum")).AsDate(), QDate(2024, 1, 1));
    const int erste = t.FieldByName(QStringLiteral("Anzahl")).AsInteger();

    Database other;
    other.Open(dir.datenPath());
    // Dated a day before the earliest row, so it belongs in front of the row the table has already
    // read.
    other.ExecuteDirect(QStringLiteral("INSERT INTO AUPlaketten (Anzahl, Datum) VALUES (-1, '2023-12-31')"));
    EXPECT_EQ(t.FieldByName(QStringLiteral("Anzahl")).AsInteger(), erste);
    // The table was not refreshed, yet its current row now counts as the second, and all 50,001
    // rows are found once the count needs them.
    EXPECT_EQ(t.RecNo(), 2);
    EXPECT_EQ(t.RecordCount(), 50001);
    t.Prior();
    EXPECT_EQ(t.FieldByName(QStringLiteral("Anzahl")).AsInteger(), -1);
}

TEST_F(DbFixture, AddedRowsTakeTheirPlaceInTheOrder)
{
    // Descending with empty dates, case-insensitive with umlauts, ascending with a filter and a range: after
    // every append the table shows what a table opened afresh shows.
    struct Ordnung
    {
        const char* index;
        const char* filter;
        bool range;
    };
    const Ordnung ordnungen[] = {{"Sortierung", "", false},
                                 {"Person", "", false},
                                 {"Plakette", "PruefungGeloescht <> TRUE", false},
                                 {"Kennzeichen", "", true}};
    struct Zeile
    {
        QVariant datum, vin, person, jahr, monat, geloescht, kennzeichen;
    };
    const QVariant leer;
    // Covers empty sort keys, equal dates with different numbers, names differing only in case, a
    // row marked as deleted, and plates inside the range B to L as well as outside it (M and
    // empty). A row that does not match must not show up after its own Post either.
    const Zeile zeilen[] = {
        {QDate(2024, 5, 1), "B", "berg", 2024, leer, leer, "K"},
        {QDate(2024, 5, 1), "A", "Ärger", 2024, 3, true, "B"},
        {leer, "C", "apfel", leer, leer, false, "M"},
        {QDate(2025, 1, 1), leer, "Berg", 2010, leer, leer, "C"},
        {QDate(2024, 5, 1), "B", leer, 2024, 3, leer, "D"},
        {QDate(2023, 1, 1), "Z", "ärmel", leer, leer, leer, leer},
    };
    for (const Ordnung& o : ordnungen) {
        SCOPED_TRACE(o.index);
        database.ExecuteDirect(QStringLiteral("DELETE FROM AUPruefung"));
        // Both tables are set up by the same steps, so a difference between them can come only
        // from how the open one took in the new rows. The range is set after opening, on the index
        // chosen before.
        const auto oeffnen = [&](Table& t) {
            t.SetIndexName(QString::fromUtf8(o.index));
            t.SetFilter(QString::fromUtf8(o.filter));
            t.SetFiltered(true);
            t.Open();
            if (o.range)
                t.SetRange({QStringLiteral("B")}, {QStringLiteral("L")});
        };
        Table t(database, QStringLiteral("AUPruefung"));
        oeffnen(t);
        for (const Zeile& z : zeilen) {
            t.Append();
            t.FieldByName(QStringLiteral("PruefungDatum")) = z.datum;
            t.FieldByName(QStringLiteral("FahrzeugIdentNr")) = z.vin;
            t.FieldByName(QStringLiteral("Person")) = z.person;
            t.FieldByName(QStringLiteral("PlaketteJahr")) = z.jahr;
            t.FieldByName(QStringLiteral("PlaketteGueltigMonat")) = z.monat;
            t.FieldByName(QStringLiteral("PruefungGeloescht")) = z.geloescht;
            t.FieldByName(QStringLiteral("FahrzeugKennzeichen")) = z.kennzeichen;
            t.Post();
            // Compared after each append and not just at the end, so a wrong place shows at the
            // row that caused it.
            Table frisch(database, QStringLiteral("AUPruefung"));
            oeffnen(frisch);
            EXPECT_EQ(ids(t), ids(frisch));
        }
        // A row written past the table is found by Locate and takes its place as well.
        database.ExecuteDirect(QStringLiteral("INSERT INTO AUPruefung (PruefungDatum, FahrzeugIdentNr, Person, "
                                              "FahrzeugKennzeichen) VALUES ('2024-05-01', 'AB', 'Bär', 'E')"));
        Query neu(database, QStringLiteral("SELECT MAX(ID) FROM AUPruefung"));
        neu.Open();
        const int id = neu.Fields(0).AsInteger();
        // The open table has not seen this row yet; Locate must find it all the same.
        ASSERT_TRUE(t.Locate(QStringLiteral("ID"), id));
        EXPECT_EQ(t.FieldByName(QStringLiteral("ID")).AsInteger(), id);
        Table frisch(database, QStringLiteral("AUPruefung"));
        oeffnen(frisch);
        EXPECT_EQ(ids(t), ids(frisch));
    }
}

// A form draws from what the after-scroll handler keeps for the row: the last data change its data
// source hears after a move must come when the handler has seen the row the cursor stands on.
TEST_F(TableTest, DataSourceHearsOfEveryMoveAfterTheAfterScrollHandler)
{
    int gesehen = 0; // the ID the handler last saw
    plaketten.AfterScroll = [&](DataSet& ds) { gesehen = ds.FieldByName(QStringLiteral("ID")).AsInteger(); };
    DataSource ds(&plaketten);
    // No row has the ID -1, so a first step without any data change fails as well.
    int gezeigt = -1; // what a form redrawn at the last data change would show
    // Only changes of the whole record count here; for those the form would draw what the handler
    // has kept so far. If the signal came before the handler, it would show the previous row.
    QObject::connect(&ds, &DataSource::dataChanged, [&](Field* field) {
        if (!field)
            gezeigt = gesehen;
    });
    // Gives 0 when there is no current row.
    const auto id = [&] { return plaketten.Active() && !plaketten.IsEmpty() ? plaketten.FieldByName(QStringLiteral("ID")).AsInteger() : 0; };

    // The steps build on each other. From ID 6 the cursor goes to 5, 1, 2, then three on to 5,
    // back to 2 and by Locate to 5; deleting that row leaves it on 6. The filter then hides 6, so
    // the cursor has to find a row of type NS.
    const std::vector<std::pair<const char*, std::function<void()>>> schritte{
        {"Last", [&] { plaketten.Last(); }},
        {"Prior", [&] { plaketten.Prior(); }},
        {"First", [&] { plaketten.First(); }},
        {"Next", [&] { plaketten.Next(); }},
        {"MoveBy", [&] { plaketten.MoveBy(3); }},
        {"SetRecNo", [&] { plaketten.SetRecNo(2); }},
        {"Locate", [&] { plaketten.Locate(QStringLiteral("ID"), 5); }},
        {"Delete", [&] { plaketten.Delete(); }},
        {"SetFilter", [&] { plaketten.SetFilter(QStringLiteral("Typ = 'NS'")); plaketten.SetFiltered(true); }},
        {"Close/Open", [&] { plaketten.Close(); plaketten.Open(); }},
    };
    for (const auto& [name, schritt] : schritte) {
        schritt();
        EXPECT_EQ(gezeigt, id()) << name;
    }
}

// Rows that arrive in an empty data set (an import by another data set) put the cursor on the first of
// them at the next refresh; a row that left it leaves the cursor at its place.
TEST_F(DbFixture, RefreshStandsOnARowWhenThereIsOne)
{
    Table t(database, QStringLiteral("AUPlaketten"));
    int gesehen = 0;
    t.AfterScroll = [&](DataSet& ds) { gesehen = ds.FieldByName(QStringLiteral("ID")).AsInteger(); };
    t.Open();
    ASSERT_TRUE(t.IsEmpty());
    // Written past the table, which stays empty until the refresh.
    database.ExecuteDirect(QStringLiteral("INSERT INTO AUPlaketten (ID, Typ, Anzahl) VALUES (1, 'NS', 1), (2, 'PL', 2), (3, 'RS', 3)"));
    t.Refresh();
    EXPECT_EQ(t.FieldByName(QStringLiteral("ID")).AsInteger(), 1);
    EXPECT_EQ(t.RecNo(), 1);
    EXPECT_TRUE(t.Bof());
    // An empty table has no row to stand on; after the refresh the end mark must be gone, and the
    // handler must have seen the first row.
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(gesehen, 1);

    // Moves to ID 2, the row deleted next, so the refresh cannot find its record again.
    t.Next();
    database.ExecuteDirect(QStringLiteral("DELETE FROM AUPlaketten WHERE ID = 2"));
    t.Refresh();
    // The cursor keeps its place, the second, where ID 3 now stands, and the handler hears of the
    // new row.
    EXPECT_EQ(t.FieldByName(QStringLiteral("ID")).AsInteger(), 3);
    EXPECT_EQ(gesehen, 3);

    database.ExecuteDirect(QStringLiteral("DELETE FROM AUPlaketten"));
    t.Refresh();
    // With no row left, the refresh ends in an empty table at its end and does not fail.
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_TRUE(t.Eof());
}
