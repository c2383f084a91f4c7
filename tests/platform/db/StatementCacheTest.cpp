#include "DbFixture.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"

#include <QDir>
#include <QFileInfo>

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

// A second connection to the data folder, without a busy handler: a lock held by the database answers at once.
class Andere
{
public:
    explicit Andere(const QString& datenPath)
    {
        sqlite3_open_v2(QDir(datenPath).filePath(QStringLiteral("tarvex.db")).toUtf8().constData(), &m_db,
                        SQLITE_OPEN_READWRITE, nullptr);
    }
    ~Andere() { sqlite3_close(m_db); }
    Andere(const Andere&) = delete;
    Andere& operator=(const Andere&) = delete;

    int ausfuehren(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* m_db = nullptr;
};

// How many files of the data folder this process holds open.
int offeneDateien(const QString& datenPath)
{
    const QString ordner = QFileInfo(datenPath).canonicalFilePath() + QLatin1Char('/');
    int n = 0;
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System))
        n += fd.symLinkTarget().startsWith(ordner) ? 1 : 0;
    return n;
}

} // namespace

TEST_F(DbFixture, AStatementRunAgainIsReusedWithoutItsBindingsAndLocks)
{
    const QString sql = QStringLiteral("SELECT ? IS NULL, Text FROM Monate ORDER BY Monat");
    Andere andere(dir.datenPath());
    sqlite3_stmt* first = nullptr;
    {
        Statement s(database, sql);
        first = s.handle();
        s.bind(1, 7);
        ASSERT_TRUE(s.step());
        EXPECT_EQ(sqlite3_column_int(s.handle(), 0), 0);
        // In the middle of its rows it keeps others from writing...
        EXPECT_EQ(andere.ausfuehren("UPDATE Monate SET Text = Text"), SQLITE_BUSY);
    }
    // ...given back, no more.
    EXPECT_EQ(andere.ausfuehren("UPDATE Monate SET Text = Text"), SQLITE_OK);

    Statement again(database, sql);
    EXPECT_EQ(again.handle(), first);
    ASSERT_TRUE(again.step());
    EXPECT_EQ(sqlite3_column_int(again.handle(), 0), 1);
    EXPECT_EQ(text(again, 1), QStringLiteral("Januar"));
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

    // By another program on the same data folder, the table now empty.
    Andere andere(dir.datenPath());
    ASSERT_EQ(andere.ausfuehren("DROP TABLE Probe; CREATE TABLE Probe (X TEXT, Y TEXT, Z INTEGER)"), SQLITE_OK);
    Query q(database, sql);
    q.Open();
    EXPECT_TRUE(q.Eof());
    ASSERT_EQ(q.FieldCount(), 3);
    EXPECT_EQ(q.Fields(2).FieldName(), QStringLiteral("Z"));
    q.Close();
    ASSERT_EQ(andere.ausfuehren("INSERT INTO Probe VALUES ('x', 'y', 3)"), SQLITE_OK);
    EXPECT_EQ(lesen(), (QList<QVariant>{QStringLiteral("x"), QStringLiteral("y"), 3}));

    database.ExecuteDirect(QStringLiteral("DROP TABLE Probe"));
    EXPECT_THROW(lesen(), Error);
}

TEST_F(DbFixture, ClosingTheDatabaseEndsItsTransactionAtOnceAndLetsGoOfItsFilesWhenNoStatementIsInUse)
{
    ASSERT_GT(offeneDateien(dir.datenPath()), 0);

    // Statements given back, of a query run and kept, of one still open, of a transaction.
    Query aendern(database, QStringLiteral("UPDATE Monate SET Text = Text WHERE Monat = :m"));
    aendern.ParamByName(QStringLiteral("m")).SetAsInteger(1);
    EXPECT_EQ(aendern.ExecSQL(), 1);
    Query monate(database, QStringLiteral("SELECT Text FROM Monate WHERE Monat < 3"));
    monate.Open();
    EXPECT_EQ(column(monate, QStringLiteral("Text")), (QList<QVariant>{QStringLiteral("Januar"), QStringLiteral("Februar")}));
    database.StartTransaction();
    database.Commit();
    database.Close();
    EXPECT_EQ(offeneDateien(dir.datenPath()), 0);

    // A statement still in use holds the connection until it goes (not its transaction, nor its write lock);
    // it is not handed to the next one.
    database.Open(dir.datenPath());
    const QString sql = QStringLiteral("SELECT Text FROM Monate");
    auto alt = std::make_unique<Statement>(database, sql);
    database.StartTransaction();
    EXPECT_EQ(aendern.ExecSQL(), 1);
    database.Close();
    EXPECT_GT(offeneDateien(dir.datenPath()), 0);
    EXPECT_EQ(Andere(dir.datenPath()).ausfuehren("UPDATE Monate SET Text = Text"), SQLITE_OK);
    alt.reset();
    EXPECT_EQ(offeneDateien(dir.datenPath()), 0);

    database.Open(dir.datenPath());
    EXPECT_EQ(aendern.ExecSQL(), 1);
    monate.Open();
    EXPECT_EQ(monate.RecordCount(), 2);
    database.Close();
    EXPECT_THROW(Statement(database, sql), Error);
}
