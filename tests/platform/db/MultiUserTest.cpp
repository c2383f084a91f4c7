// Several programs on one data folder: the second program is a real process (zweitprogramm/main.cpp).
#include "DbFixture.h"

#include "platform/db/Catalogue.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

using namespace db;

namespace {

// The time a program spends on a lock before it gives up. Tests of a waiting refusal allow 100 ms
// less than this.
constexpr int kAllRetriesMs = Database::LockRetries * Database::LockRetryWaitMs;
constexpr int kRefused = 3;

// Expected from the second process and from a second Database in this process alike; the line
// break inside it is part of the comparison.
const QString kRowLocked = QStringLiteral("Ein Datensatz der Tabelle AUPlaketten wird von einem anderen Benutzer oder Programm "
                                          "bearbeitet.\r\nBitte versuchen Sie es später noch einmal.");

// Owns one run of the second program. A test first reads lines to learn how far the program has
// got, then calls end(), and only then rest(), which takes whatever output is left.
class Zweitprogramm
{
public:
    explicit Zweitprogramm(const QStringList& arguments)
    {
        m_process.start(QStringLiteral(TARVEX_DB_ZWEITPROGRAMM), arguments);
        m_process.waitForStarted();
    }
    // An ASSERT that fails leaves the test early; killing the process here keeps it from holding
    // its locks on the data folder any longer.
    ~Zweitprogramm()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // The next line it prints; empty when it ends or stays silent.
    QString line()
    {
        // The 20 seconds apply to each wait for new output, not to the whole line. The line break
        // is cut off below.
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(20000))
                return QString();
        return QString::fromUtf8(m_process.readLine()).chopped(1);
    }
    // Closes its input, which lets it end, and answers its exit code.
    int end()
    {
        m_process.closeWriteChannel();
        // Output that arrives during this wait stays buffered in QProcess, so rest() can still
        // read it afterwards.
        m_process.waitForFinished(30000);
        return m_process.exitCode();
    }
    // What it printed after the lines already read, without the last line break.
    QString rest() { return QString::fromUtf8(m_process.readAll()).chopped(1); }
    void kill()
    {
        m_process.kill(); // SIGKILL
        // Waiting until the process is really gone matters: the operating system drops its file
        // locks when it ends, and the tests check for that straight afterwards.
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};

// A refusal as the second program reports it: "gesperrt <ms>", then the message, then it ends.
struct Refusal
{
    int exitCode = 0;
    // Stays -1 when the first line is not a refusal.
    int waitedMs = -1;
    QString message;
};

Refusal refusalOf(Zweitprogramm& p)
{
    Refusal r;
    const QString first = p.line();
    // The prefix is nine characters long including the blank, so "gesperrt 2950" gives 2950.
    if (first.startsWith(QStringLiteral("gesperrt ")))
        r.waitedMs = first.mid(9).toInt();
    // The message is read after the program has ended, so that it is complete.
    r.exitCode = p.end();
    r.message = p.rest();
    return r;
}

// Each test starts with one row in AUPlaketten, ID 1 with Anzahl 10, and with plaketten open on
// it. The expected counts in the tests build on that 10.
class MultiUserTest : public DbFixture
{
protected:
    void SetUp() override
    {
        // The base class comes first because plaketten works on its database.
        DbFixture::SetUp();
        plaketten.Open();
        plaketten.Append();
        plaketten.FieldByName(QStringLiteral("Typ")) = QStringLiteral("NS");
        plaketten.FieldByName(QStringLiteral("Anzahl")) = 10;
        plaketten.Post();
    }

    // Reads through a new query, so the result is what the database holds and not what plaketten
    // has in its buffer.
    int scalar(const QString& sql)
    {
        Query q(database, sql);
        q.Open();
        return q.Fields(0).AsInteger();
    }
    int anzahl() { return scalar(QStringLiteral("SELECT Anzahl FROM AUPlaketten WHERE ID = 1")); }
    // The field is read after Edit, so the sum starts from the value fetched under the lock.
    // Outside a transaction Post frees the row; inside one the row stays locked until Commit or
    // Rollback.
    void addOne()
    {
        plaketten.Edit();
        plaketten.FieldByName(QStringLiteral("Anzahl")) = plaketten.FieldByName(QStringLiteral("Anzahl")).AsInteger() + 1;
        plaketten.Post();
    }
    // Puts the command and this fixture's data folder in front, so both programs work on the same
    // files.
    QStringList args(const char* command, QStringList rest) const
    {
        return QStringList{QString::fromLatin1(command), dir.datenPath()} + rest;
    }

    Table plaketten{database, QStringLiteral("AUPlaketten")};
};

} // namespace

TEST_F(MultiUserTest, ARowInEditIsRefusedElsewhereAfterTheRetriesAndNoUpdateIsLost)
{
    plaketten.Edit();
    Zweitprogramm refused(args("erhoehen", {"1", "0"}));
    const Refusal r = refusalOf(refused);
    EXPECT_EQ(r.exitCode, kRefused);
    EXPECT_GE(r.waitedMs, kAllRetriesMs - 100);
    EXPECT_EQ(r.message, kRowLocked);

    // The other program starts its edit while the row is still ours, and gets it once it is posted: it
    // must add to what was posted, not to what it saw before.
    Zweitprogramm waiting(args("erhoehen", {"1", "1"}));
    ASSERT_EQ(waiting.line(), QStringLiteral("bearbeite"));
    // Gives the other program time to run into the lock. The pause must stay shorter than
    // kAllRetriesMs, or that program would give up instead of getting the row.
    QThread::msleep(300);
    plaketten.FieldByName(QStringLiteral("Anzahl")) = plaketten.FieldByName(QStringLiteral("Anzahl")).AsInteger() + 1;
    plaketten.Post();
    EXPECT_EQ(waiting.end(), 0);
    // 10 plus one from each program. Had the other one added to the 10 it saw at first, its Post
    // would have left 11.
    EXPECT_EQ(anzahl(), 12);
    // This table still shows 11: Edit reads the row again under the lock.
    addOne();
    EXPECT_EQ(anzahl(), 13);
}

TEST_F(MultiUserTest, TheExclusiveUseTestNamesTheTableHeldElsewhere)
{
    Zweitprogramm holder(args("halten", {"AUPruefung", "0", "0"}));
    ASSERT_EQ(holder.line(), QStringLiteral("bereit"));
    // Takes the whole table list and answers the name of the one held by the other program; an
    // empty string means none is.
    EXPECT_EQ(database.TableInUse(Catalogue::TabellenListe()), QStringLiteral("AUPruefung"));

    Table exclusive(database, QStringLiteral("AUPruefung"));
    exclusive.SetExclusive(true);
    QElapsedTimer timer;
    timer.start();
    // A try block instead of EXPECT_THROW, because the lock flag and the message of the error are
    // checked too. FAIL also leaves the test.
    try {
        exclusive.Open();
        FAIL() << "opened exclusively";
    } catch (const Error& e) {
        EXPECT_TRUE(e.isLocked());
        EXPECT_EQ(e.message(), QStringLiteral("Die Tabelle AUPruefung wird von einem anderen Benutzer oder Programm verwendet."));
    }
    EXPECT_LT(timer.elapsed(), 500) << "refused at once, not after the retries of " << kAllRetriesMs << " ms";
    // Two shared uses get along, so the same table opens normally while the holder still has it.
    Table shared(database, QStringLiteral("AUPruefung"));
    EXPECT_NO_THROW(shared.Open());

    EXPECT_EQ(holder.end(), 0);
    // This program's own use does not count.
    EXPECT_EQ(database.TableInUse(Catalogue::TabellenListe()), QString());
}

TEST_F(MultiUserTest, ATableInExclusiveUseIsRefusedToOthers)
{
    // One refused attempt by the second program. A shared open ("0") retries until the time is up,
    // whereas an exclusive open ("1") gives up at once, and each has its own message.
    struct Case
    {
        const char* exclusive;
        bool waits;
        QString message;
    };
    const Case cases[] = {
        {"0", true,
         QStringLiteral("Die Tabelle Firma wird von einem anderen Benutzer oder Programm exklusiv verwendet.\r\n"
                        "Bitte versuchen Sie es später noch einmal.")},
        {"1", false, QStringLiteral("Die Tabelle Firma wird von einem anderen Benutzer oder Programm verwendet.")},
    };
    Table firma(database, QStringLiteral("Firma"));
    firma.SetExclusive(true);
    firma.Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exclusive);
        Zweitprogramm other(args("halten", {"Firma", c.exclusive, "0"}));
        const Refusal r = refusalOf(other);
        EXPECT_EQ(r.exitCode, kRefused);
        EXPECT_EQ(r.message, c.message);
        if (c.waits)
            EXPECT_GE(r.waitedMs, kAllRetriesMs - 100);
        else
            EXPECT_LT(r.waitedMs, 500) << "refused at once, not after the retries of " << kAllRetriesMs << " ms";
    }
    // Closing ends the exclusive use, so the other program can now open the table, even
    // exclusively.
    firma.Close();
    Zweitprogramm afterClose(args("halten", {"Firma", "1", "0"}));
    EXPECT_EQ(afterClose.line(), QStringLiteral("bereit"));
    EXPECT_EQ(afterClose.end(), 0);
}

TEST_F(MultiUserTest, LocksVanishWhenTheHolderIsKilled)
{
    Zweitprogramm holder(args("halten", {"AUPlaketten", "0", "1"}));
    ASSERT_EQ(holder.line(), QStringLiteral("bereit"));
    EXPECT_EQ(database.TableInUse({QStringLiteral("AUPlaketten")}), QStringLiteral("AUPlaketten"));
    // A killed program cannot tidy up, so whatever it held has to disappear with the process
    // itself.
    holder.kill();

    EXPECT_EQ(database.TableInUse({QStringLiteral("AUPlaketten")}), QString());
    QElapsedTimer timer;
    timer.start();
    // Would run through the retries if a lock of the dead process were still in force. The count
    // then goes from 10 to 11.
    addOne();
    EXPECT_LT(timer.elapsed(), 500) << "saved at once, not after the retries of " << kAllRetriesMs << " ms";
    EXPECT_EQ(anzahl(), 11);
}

TEST_F(MultiUserTest, AProgramKilledInTheMiddleOfATransactionLeavesAllOrNothing)
{
    const QString file = dir.datenPath() + QStringLiteral("/tarvex.db");
    // Hashes the raw bytes of the file, which reveals pages written by an unfinished transaction
    // that no query would show.
    auto fingerprint = [&] {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
    };
    struct Case
    {
        const char* commit;
        int records;
        int stockRows;
    };
    // The uncommitted case has to come first: it expects 0 rows, and the committed one leaves 1
    // record and 2000 stock rows behind for good.
    for (const Case& c : {Case{"0", 0, 0}, Case{"1", 1, 2000}}) {
        SCOPED_TRACE(c.commit);
        // Taken before the writer starts, so that its first page written to the file already makes
        // a difference.
        const QByteArray before = fingerprint();
        Zweitprogramm writer(args("buchen", {c.commit}));
        ASSERT_EQ(writer.line(), QStringLiteral("bereit"));
        if (c.records == 0) {
            // Killed half-way: the data file already holds part of the transaction.
            EXPECT_TRUE(QFile::exists(file + QStringLiteral("-journal")));
            EXPECT_NE(fingerprint(), before);
        }
        writer.kill();

        // The first read after the kill makes SQLite find the journal left by an unfinished
        // transaction and roll the file back, so this query also triggers the recovery it checks.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM AUPruefung")), c.records);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM AUPlaketten WHERE AUPruefungID IS NOT NULL")), c.stockRows);
        Query check(database, QStringLiteral("PRAGMA integrity_check"));
        check.Open();
        EXPECT_EQ(check.Fields(0).AsString(), QStringLiteral("ok"));
    }
}

TEST_F(MultiUserTest, RowLocksOfATransactionAreHeldUntilItEnds)
{
    // A second connection within this process; its row locks conflict with ours just as those of
    // another program do.
    Database other;
    other.Open(dir.datenPath());
    Table theirs(other, QStringLiteral("AUPlaketten"));
    theirs.Open();
    struct Case
    {
        bool commit;
        int expected;
    };
    // Rollback runs first and leaves 10; the second round adds one to that and commits 11.
    for (const Case& c : {Case{false, 10}, Case{true, 11}}) {
        SCOPED_TRACE(c.commit);
        database.StartTransaction();
        // Posts the row, which alone would free it; the open transaction is what keeps it locked
        // for the attempt below.
        addOne();
        try {
            theirs.Edit();
            FAIL() << "row not locked";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), kRowLocked);
        }
        if (c.commit)
            database.Commit();
        else
            database.Rollback();
        theirs.Edit();
        EXPECT_EQ(theirs.FieldByName(QStringLiteral("Anzahl")).AsInteger(), c.expected);
        // Gives the row back, since addOne in the next round needs its lock.
        theirs.Cancel();
    }
}

TEST_F(MultiUserTest, MakingRoomRefusesWhileADataSetIsBeingEdited)
{
    Query q(database, QStringLiteral("SELECT * FROM Firma"));
    q.Open();
    // Covers a changed row and a new one, through pointers to the two methods that start them.
    for (auto start : {&DataSet::Edit, &DataSet::Append}) {
        (plaketten.*start)();
        plaketten.FieldByName(QStringLiteral("Anzahl")) = 99;
        try {
            database.CloseDataSets();
            FAIL() << "closed a data set in edit";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("Tabelle AUPlaketten werden gerade bearbeitet")));
        }
        // The refusal must change nothing: the edit goes on with its 99, and q stays open although
        // it is not being edited. CloseDataSets therefore has to look at the data sets before it
        // closes the first one.
        EXPECT_TRUE(plaketten.State() == DataSetState::Edit || plaketten.State() == DataSetState::Insert);
        EXPECT_TRUE(q.Active());
        EXPECT_EQ(plaketten.FieldByName(QStringLiteral("Anzahl")).AsInteger(), 99);
        // Ends the edit so that the next round can start and the final CloseDataSets goes through.
        plaketten.Cancel();
    }
    database.CloseDataSets();
    EXPECT_FALSE(plaketten.Active());
    EXPECT_FALSE(q.Active());
}
