/*
 * Damages a SQLite database file on purpose and checks how opening, repairing and optimizing cope
 * with it. The tests close the database, change bytes in the root page of an index or a table
 * directly in the file, and open the database again. A broken index must become usable again with
 * all its rows, while a broken table must be reported as damaged and leave the file byte for byte
 * as it was. The last test compares the file size before and after Optimize.
 */
#include "DbFixture.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

using namespace db;

namespace {

int scalar(Database& db, const QString& sql)
{
    Query q(db, sql);
    q.Open();
    return q.Fields(0).AsInteger();
}

// Overwrites the record header of every entry of an index that fits in one leaf page: the entries can
// no longer be read, while the page itself stays sound.
void damageIndexEntries(const QString& file, int pageSize, int page)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // SQLite numbers its pages from 1: with 4096-byte pages, page 3 starts at byte 8192.
    const qint64 start = qint64(page - 1) * pageSize;
    ASSERT_TRUE(f.seek(start));
    QByteArray data = f.read(pageSize);
    ASSERT_EQ(quint8(data[0]), 0x0a) << "not a leaf index page";
    // Bytes 3 and 4 of the page header hold the number of cells, high byte first.
    const int cells = (quint8(data[3]) << 8) | quint8(data[4]);
    ASSERT_GT(cells, 0);
    for (int i = 0; i < cells; ++i) {
        // On a leaf page the cell offsets follow the 8-byte header, two bytes each, counted from
        // the start of the page.
        const int cell = (quint8(data[8 + 2 * i]) << 8) | quint8(data[9 + 2 * i]);
        // A payload size below 0x80 is a one-byte varint, so the record header size is the very
        // next byte.
        ASSERT_LT(quint8(data[cell]), 0x80) << "payload size takes one byte";
        data[cell + 1] = char(0x7f); // header size beyond the payload
    }
    ASSERT_TRUE(f.seek(start));
    ASSERT_EQ(f.write(data), pageSize);
}

} // namespace

TEST_F(DbFixture, ADamagedIndexIsRepaired)
{
    Table plaketten(database, QStringLiteral("AUPlaketten"));
    plaketten.Open();
    for (int i = 0; i < 30; ++i) {
        plaketten.Append();
        // 17 and 30 share no factor, so the rows get thirty different days out of order: i = 1
        // gives 18 January, i = 2 gives 5 January.
        plaketten.FieldByName(QStringLiteral("Datum")) = QDate(2024, 1, 1).addDays((i * 17) % 30);
        plaketten.FieldByName(QStringLiteral("Anzahl")) = i;
        plaketten.Post();
    }
    plaketten.Close();
    plaketten.SetIndexName(QStringLiteral("ixDatum"));
    const int pageSize = scalar(database, QStringLiteral("SELECT page_size FROM pragma_page_size"));

    const std::function<void()> repairs[] = {
        [&] { plaketten.OpenWithRepair(); },
        [&] {
            database.RepairTable(QStringLiteral("AUPlaketten"), false);
            plaketten.Open();
        },
    };
    for (const auto& repair : repairs) {
        // Looked up in each round, since a repair may give the index another root page.
        const int page = scalar(database, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'AUPlaketten_ixDatum'"));
        // The file is changed while closed, so the next Open reads the damaged page and not a
        // cached one.
        database.Close();
        damageIndexEntries(dir.datenPath() + QStringLiteral("/tarvex.db"), pageSize, page);
        database.Open(dir.datenPath());
        try {
            plaketten.Open();
            FAIL() << "the damage went unnoticed";
        } catch (const Error& e) {
            EXPECT_FALSE(e.isLocked());
        }
        EXPECT_FALSE(plaketten.Active());

        repair();
        EXPECT_EQ(plaketten.RecordCount(), 30);
        QList<QDate> dates;
        // The walk follows ixDatum, so sorted dates show that the index itself works again.
        for (plaketten.First(); !plaketten.Eof(); plaketten.Next())
            dates << plaketten.FieldByName(QStringLiteral("Datum")).AsDate();
        EXPECT_TRUE(std::is_sorted(dates.begin(), dates.end()));
        EXPECT_EQ(dates.first(), QDate(2024, 1, 1));
        EXPECT_EQ(dates.last(), QDate(2024, 1, 30));
        plaketten.Close();
    }
}

TEST_F(DbFixture, ADamagedTableThatARepairCannotMendStaysAsItWas)
{
    for (int i = 0; i < 30; ++i)
        database.ExecuteDirect(QStringLiteral("INSERT INTO AUPlaketten (Anzahl) VALUES (%1)").arg(i));
    const int pageSize = scalar(database, QStringLiteral("SELECT page_size FROM pragma_page_size"));
    const int page = scalar(database, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'AUPlaketten'"));
    database.Close();
    const QString datei = dir.datenPath() + QStringLiteral("/tarvex.db");
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(qint64(page - 1) * pageSize));
    QByteArray seite = f.read(pageSize);
    ASSERT_EQ(quint8(seite[0]), 0x0d) << "not a table leaf page";
    seite[0] = 0; // no kind of page at all
    ASSERT_TRUE(f.seek(qint64(page - 1) * pageSize));
    f.write(seite);
    // Closing writes out the buffered page before the file is read back for the comparison.
    f.close();
    f.open(QIODevice::ReadOnly);
    const QByteArray vorher = f.readAll();
    f.close();

    database.Open(dir.datenPath());
    Table plaketten(database, QStringLiteral("AUPlaketten"));
    try {
        // The error may come from the open or from the walk to the last row; both must report
        // damage.
        plaketten.OpenWithRepair();
        plaketten.Last();
        FAIL() << "the damage went unnoticed";
    } catch (const Error& e) {
        EXPECT_EQ(e.fileFault(), FileFault::Damaged) << e.message().toStdString();
    }
    database.Close();
    f.open(QIODevice::ReadOnly);
    EXPECT_TRUE(f.readAll() == vorher) << "the repair was taken back";
}

TEST_F(DbFixture, OptimizeGivesBackTheSpaceOfDeletedRows)
{
    database.ExecuteDirect(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                          "INSERT INTO AUPlaketten (Erlaeuterung) SELECT printf('%0120d', i) FROM n"));
    database.ExecuteDirect(QStringLiteral("DELETE FROM AUPlaketten"));
    const QString file = dir.datenPath() + QStringLiteral("/tarvex.db");
    // Taken after the deletion: the file still holds the pages of 3000 texts of 120 characters,
    // about 360,000 bytes.
    const qint64 before = QFileInfo(file).size();

    database.StartTransaction();
    // Optimize refuses to run inside a transaction and works once that has ended.
    EXPECT_THROW(database.Optimize(), Error);
    database.Rollback();
    database.Optimize();
    EXPECT_LT(QFileInfo(file).size(), before / 2);
}
