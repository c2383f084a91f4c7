#include "DbFixture.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"

#include <QDir>

#include <sqlite3.h>

using namespace db;

namespace {

QList<QVariant> row(Query& q)
{
    QList<QVariant> values;
    for (int i = 0; i < q.FieldCount(); ++i)
        values << q.Fields(i).Value();
    return values;
}

QString text(const Statement& s, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.handle(), column)));
}

} // namespace

TEST_F(DbFixture, AStatementRunAgainIsReusedWithoutItsBindings)
{
    const QString sql = QStringLiteral("SELECT ? IS NULL");
    sqlite3_stmt* first = nullptr;
    {
        Statement s(database, sql);
        first = s.handle();
        s.bind(1, 7);
        ASSERT_TRUE(s.step());
        EXPECT_EQ(sqlite3_column_int(s.handle(), 0), 0);
        // Given back in the middle of its rows.
    }
    Statement again(database, sql);
    EXPECT_EQ(again.handle(), first);
    ASSERT_TRUE(again.step());
    EXPECT_EQ(sqlite3_column_int(again.handle(), 0), 1);
}

TEST_F(DbFixture, StatementsOfTheSameTextInUseAtOnceAreApart)
{
    const QString sql = QStringLiteral("SELECT Text FROM Monate WHERE Monat BETWEEN ? AND 2 ORDER BY Monat");
    Statement aussen(database, sql);
    aussen.bind(1, 1);
    ASSERT_TRUE(aussen.step());
    Statement innen(database, sql);
    EXPECT_NE(innen.handle(), aussen.handle());
    innen.bind(1, 2);
    ASSERT_TRUE(innen.step());
    EXPECT_EQ(text(innen, 0), QStringLiteral("Februar"));
    EXPECT_FALSE(innen.step());
    EXPECT_EQ(text(aussen, 0), QStringLiteral("Januar"));
    ASSERT_TRUE(aussen.step());
    EXPECT_EQ(text(aussen, 0), QStringLiteral("Februar"));

    // Two queries of one text, both open, each with its own parameter.
    Query januar(database, QStringLiteral("SELECT Text FROM Monate WHERE Monat = :m"));
    Query februar(database, januar.SQL());
    januar.ParamByName(QStringLiteral("m")).SetAsInteger(1);
    februar.ParamByName(QStringLiteral("m")).SetAsInteger(2);
    januar.Open();
    februar.Open();
    januar.Refresh();
    EXPECT_EQ(januar.Fields(0).AsString(), QStringLiteral("Januar"));
    EXPECT_EQ(februar.Fields(0).AsString(), QStringLiteral("Februar"));
}

TEST_F(DbFixture, AStatementReusedAfterASchemaChangeSeesTheNewSchema)
{
    const QString sql = QStringLiteral("SELECT * FROM Probe");
    auto lesen = [&] {
        Query q(database, sql);
        q.Open();
        return row(q);
    };
    database.ExecuteDirect(QStringLiteral("CREATE TABLE Probe (A INTEGER); INSERT INTO Probe VALUES (1)"));
    EXPECT_EQ(lesen(), (QList<QVariant>{1}));

    // By this connection.
    database.ExecuteDirect(QStringLiteral("ALTER TABLE Probe ADD COLUMN B TEXT DEFAULT 'b'"));
    EXPECT_EQ(lesen(), (QList<QVariant>{1, QStringLiteral("b")}));

    // By another program on the same data folder.
    sqlite3* andere = openConnection(QDir(dir.datenPath()).filePath(QStringLiteral("tarvex.db")), false);
    ASSERT_EQ(sqlite3_exec(andere, "DROP TABLE Probe; CREATE TABLE Probe (X TEXT, Y TEXT, Z INTEGER);"
                                   "INSERT INTO Probe VALUES ('x', 'y', 3)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(andere);
    Query q(database, sql);
    q.Open();
    EXPECT_EQ(row(q), (QList<QVariant>{QStringLiteral("x"), QStringLiteral("y"), 3}));
    EXPECT_EQ(q.Fields(2).FieldName(), QStringLiteral("Z"));

    database.ExecuteDirect(QStringLiteral("DROP TABLE Probe"));
    EXPECT_THROW(lesen(), Error);
}

TEST_F(DbFixture, AStatementThatOutlivesItsConnectionIsDroppedWithIt)
{
    const QString sql = QStringLiteral("SELECT Text FROM Monate");
    auto alt = std::make_unique<Statement>(database, sql);
    database.Close();
    database.Open(dir.datenPath());
    alt.reset();
    Query q(database, sql);
    EXPECT_NO_THROW(q.Open());
    database.Close();
    EXPECT_THROW(Statement(database, sql), Error);
}
