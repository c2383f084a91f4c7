/*
 * Exercises Query against a real data folder: parameters bound by name, statements refused on
 * opening, and a detail query that follows a master table. Values reach SQLite as bound parameters
 * and not as part of the SQL text, which the tests show with names containing quotes and
 * semicolons. The last test links a table and a query through a DataSource, so moving the table
 * changes the rows of the query.
 */
#include "DbFixture.h"

#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

using namespace db;

TEST_F(DbFixture, QueryBindsNamedParametersAndExecutes)
{
    Query insert(database, QStringLiteral("INSERT INTO Personal (Name, Vorname, SchulungNaechsteDatum, FunktionAUVP) "
                                          "VALUES (:name, :vorname, :datum, :vp)"));
    insert.ParamByName(QStringLiteral("name")).SetAsString(QStringLiteral("O'Neill; DROP TABLE Personal"));
    // Clear binds NULL on purpose. That differs from a parameter that was never given a value,
    // which makes the query fail.
    insert.ParamByName(QStringLiteral("vorname")).Clear();
    insert.ParamByName(QStringLiteral("datum")).SetAsDate(QDate(2026, 3, 31));
    insert.ParamByName(QStringLiteral("vp")).SetAsBoolean(true);
    EXPECT_EQ(insert.ExecSQL(), 1);
    // Only the name changes; the other parameters keep their values for the second run. Both rows
    // therefore carry the same date and are found below.
    insert.ParamByName(QStringLiteral("name")).SetAsString(QStringLiteral("Zweiter"));
    EXPECT_EQ(insert.ExecSQL(), 1);

    Query q(database, QStringLiteral("SELECT Name, Vorname, SchulungNaechsteDatum, FunktionAUVP, COUNT(*) OVER () AS n "
                                     "FROM Personal WHERE SchulungNaechsteDatum >= :tag ORDER BY ID"));
    // Parameter names ignore case: the SQL says :tag. The window function in it repeats the total
    // row count, 2, in each row.
    q.ParamByName(QStringLiteral("Tag")).SetAsDate(QDate(2026, 1, 1));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("O'Neill; DROP TABLE Personal"));
    EXPECT_TRUE(q.FieldByName(QStringLiteral("Vorname")).IsNull());
    EXPECT_EQ(q.FieldByName(QStringLiteral("SchulungNaechsteDatum")).DataType(), FieldType::Date);
    EXPECT_EQ(q.FieldByName(QStringLiteral("SchulungNaechsteDatum")).AsDate(), QDate(2026, 3, 31));
    EXPECT_TRUE(q.FieldByName(QStringLiteral("FunktionAUVP")).AsBoolean());
    EXPECT_EQ(q.FieldByName(QStringLiteral("n")).AsInteger(), 2);
    EXPECT_THROW(q.Edit(), Error);

    Query update(database, QStringLiteral("UPDATE Personal SET Vorname = :v WHERE Name = :n"));
    update.ParamByName(QStringLiteral("v")).SetAsString(QStringLiteral("x"));
    // Pasted into the SQL text, this would make the condition true for each row. As a bound value
    // it is one odd name that matches nobody, so 0 rows change.
    update.ParamByName(QStringLiteral("n")).SetAsString(QStringLiteral("nobody' OR '1'='1"));
    EXPECT_EQ(update.ExecSQL(), 0);
}

TEST_F(DbFixture, QueryRefusesWhatItCannotBindSafely)
{
    // The flag tells whether Open is expected to succeed.
    const QList<std::pair<QString, bool>> cases{
        {QStringLiteral("SELECT * FROM Personal WHERE Name = :n"), false},              // parameter without value
        {QStringLiteral("SELECT * FROM Personal WHERE Name = ?"), false},               // unnamed parameter
        {QStringLiteral("SELECT 1; DELETE FROM Personal"), false},                      // second statement
        {QStringLiteral("SELECT * FROM Personal WHERE Name = \"Name\""), true},         // double quotes name a column
        {QStringLiteral("SELECT * FROM Personal WHERE Name = \"Unbekannt\""), false},   // never a string literal
    };
    for (const auto& [sql, works] : cases) {
        // The constructor stands outside the checks, so the error has to come from Open and not
        // from setting the SQL.
        Query q(database, sql);
        if (works)
            EXPECT_NO_THROW(q.Open()) << sql.toStdString();
        else
            EXPECT_THROW(q.Open(), Error) << sql.toStdString();
    }
}

TEST_F(DbFixture, LiveQueryFollowsItsMaster)
{
    database.ExecuteDirect(QStringLiteral("INSERT INTO AURevision (Datum, Abgeschlossen) VALUES ('2025-01-01', 1), ('2026-01-01', 0)"));
    database.ExecuteDirect(QStringLiteral(
        "INSERT INTO AURevisionAntworten (RevisionID, PruefpunktID, \"PruefpunktErfüllt\", MangelBehoben) VALUES "
        "(1, 'a', 0, NULL), (1, 'b', 1, NULL), (2, 'c', 0, 0), (2, 'd', NULL, NULL), (2, 'e', 0, 1)"));
    Table revision(database, QStringLiteral("AURevision"));
    DataSource dsRevision(&revision);
    // IS NOT TRUE accepts 0 as well as NULL. Revision 1 keeps a and drops b, which is fulfilled;
    // revision 2 keeps c and d and drops e, whose defect is remedied.
    Query antworten(database, QStringLiteral("SELECT ID, PruefpunktID FROM AURevisionAntworten WHERE RevisionID = :ID "
                                             "AND MangelBehoben IS NOT TRUE AND \"PruefpunktErfüllt\" IS NOT TRUE ORDER BY ID"));
    // The parameter :ID is not set by hand; it takes its value from the ID field of the current
    // master row.
    antworten.SetMasterSource(&dsRevision);
    revision.Open();
    antworten.Open();
    EXPECT_EQ(column(antworten, QStringLiteral("PruefpunktID")), (QList<QVariant>{"a"}));
    // Moving the master is enough to fetch the new detail rows; antworten is not reopened here.
    revision.Next();
    EXPECT_EQ(column(antworten, QStringLiteral("PruefpunktID")), (QList<QVariant>{"c", "d"}));
    revision.Close();
    // Without an open master there is no ID to select by, and the detail query shows no rows
    // instead of keeping the last ones.
    EXPECT_EQ(antworten.RecordCount(), 0);
}
