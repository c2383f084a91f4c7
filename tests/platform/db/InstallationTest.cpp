/*
 * Checks a newly created data folder against the catalogue: schema, installed rows, stored queries
 * and version file. Catalogue and database definitions go through the same text helpers, so a
 * difference shows up as two readable strings. The fixture tests work on a folder that already
 * exists, while the broken-script test builds its own program folder, because it has to see what a
 * failed creation leaves behind.
 */
#include "DbFixture.h"

#include "platform/db/Catalogue.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"

#include <QFile>

#include <sqlite3.h>

using namespace db;

namespace {

// Column order is kept, so a moved column fails the comparison just as a changed type does. A null
// default and an empty one give the same text.
QString columnTypes(const QList<ColumnDef>& columns)
{
    QStringList out;
    for (const ColumnDef& c : columns)
        out << QStringLiteral("%1 %2 %3 %4").arg(c.name).arg(int(c.type)).arg(c.size).arg(c.defaultValue.toString());
    return out.join(QLatin1Char('|'));
}

// The name of a primary index is left out, so a primary key is compared by its fields and flags
// alone. One on ID that is also unique reads "(ID) pk unique".
QString indexText(const IndexDef& i)
{
    return QStringLiteral("%1(%2)%3%4%5%6")
        .arg(i.primary ? QString() : i.name, i.fields.join(QLatin1Char(';')), i.primary ? QStringLiteral(" pk") : QString(),
             i.unique ? QStringLiteral(" unique") : QString(), i.descending ? QStringLiteral(" desc") : QString(),
             i.caseInsensitive ? QStringLiteral(" ci") : QString());
}

QStringList indexTexts(const QList<IndexDef>& indexes)
{
    QStringList out;
    // Works on a copy because the flag is changed below. A primary key implies uniqueness, so both
    // sides are brought to the same form even if just one of them says so.
    for (IndexDef i : indexes) {
        if (i.primary)
            i.unique = true;
        out << indexText(i);
    }
    // Sorting makes the comparison independent of the order in which the indexes are listed.
    out.sort(Qt::CaseInsensitive);
    return out;
}

} // namespace

TEST(Catalogue, ListsEveryTableOfTheTableListOnce)
{
    const QStringList list = Catalogue::TabellenListe();
    // ASSERT ends the test here if the size is wrong, since the loop below indexes both lists by
    // the same position.
    ASSERT_EQ(list.size(), 20);
    ASSERT_EQ(Catalogue::Tabellen().size(), 20);
    for (int i = 0; i < list.size(); ++i)
        EXPECT_EQ(Catalogue::Tabellen()[i].name.toLower(), list[i].toLower());
    EXPECT_EQ(Catalogue::Tabelle(QStringLiteral("FIRMA"))->name, QStringLiteral("Firma"));
    EXPECT_EQ(Catalogue::Tabelle(QStringLiteral("Unbekannt")), nullptr);
}

TEST_F(DbFixture, NewDataFolderHoldsTheCatalogueSchema)
{
    for (const TableDef& def : Catalogue::Tabellen()) {
        SCOPED_TRACE(def.name.toStdString());
        ASSERT_TRUE(database.TableExists(def.name));
        EXPECT_EQ(database.SchemaOf(def.name), def.inCodes ? QStringLiteral("codesdb") : QStringLiteral("main"));
        EXPECT_EQ(columnTypes(database.Columns(def.name)), columnTypes(def.columns));
        EXPECT_EQ(indexTexts(database.Indexes(def.name)), indexTexts(def.indexes));
    }
    // Autoincrement keys are never reused.
    Statement seq(database.handle(), QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'AUPruefung'"));
    ASSERT_TRUE(seq.step());
    // SQLite owns the returned text and keeps it only until the statement moves on or is
    // finalized; fromUtf8 copies it at once.
    EXPECT_TRUE(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(seq.handle(), 0))).contains(QLatin1String("AUTOINCREMENT")));
}

TEST_F(DbFixture, NewDataFolderHoldsTheInstalledRows)
{
    Query q(database, QStringLiteral("SELECT WertTextLang FROM Codes WHERE Typ = 'Version' AND TextKurz = 'Codes'"));
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("3.2"));

    Query monate(database, QStringLiteral("SELECT Monat, Text FROM Monate ORDER BY Monat"));
    monate.Open();
    ASSERT_EQ(monate.RecordCount(), 12);
    // Record numbers start at 1, so record 3 of the ordered months is March.
    monate.SetRecNo(3);
    EXPECT_EQ(monate.FieldByName(QStringLiteral("Text")).AsString(), QStringLiteral("März"));

    // The stored queries run with their parameter Datum and count trained persons.
    database.ExecuteDirect(QStringLiteral("INSERT INTO Personal (Name, FunktionAUVP, FunktionAUB, SchulungKradNaechsteD) "
                                          "VALUES ('A', 1, 0, '2026-03-31'), ('B', 1, 1, '2025-12-31')"));
    Query abfragen(database, QStringLiteral("SELECT Name, SQL FROM Abfragen ORDER BY Name"));
    abfragen.Open();
    ASSERT_EQ(abfragen.RecordCount(), 2);
    // On 2026-01-10 only A still counts, with a date of 2026-03-31. B holds both functions, but
    // its date 2025-12-31 has passed, hence 0 and 1.
    const QList<std::pair<QString, int>> expected{{QStringLiteral("Anzahl geschulte AU-Beauftragte"), 0},
                                                  {QStringLiteral("Anzahl geschulte verantwortliche"), 1}};
    for (const auto& [name, count] : expected) {
        ASSERT_TRUE(abfragen.Locate(QStringLiteral("Name"), name));
        Query stored(database, abfragen.FieldByName(QStringLiteral("SQL")).AsString());
        stored.ParamByName(QStringLiteral("Datum")).SetAsDate(QDate(2026, 1, 10));
        stored.Open();
        EXPECT_EQ(stored.Fields(0).AsInteger(), count) << name.toStdString();
    }

    QFile version(dir.datenPath() + QStringLiteral("/version.dat"));
    ASSERT_TRUE(version.open(QIODevice::ReadOnly));
    EXPECT_EQ(version.readLine().trimmed(), QByteArray("3.2.0"));
}

TEST_F(DbFixture, AnExistingDataFolderIsNeverOverwritten)
{
    EXPECT_THROW(createDataFolder(dir.datenPath(), QStringLiteral(TARVEX_INSTALL_DIR "/sql")), Error);
    EXPECT_TRUE(database.TableExists(QStringLiteral("Firma")));
}

TEST(Installation, ABrokenSqlFileLeavesNoDataFolder)
{
    TempProgramDir dir;
    dir.writeFile(QStringLiteral("sql/version.dat"), "3.2.0\r\n");
    dir.writeFile(QStringLiteral("sql/010_bad.sql"), "INSERT INTO Monate (Monat, Text) VALUES (1, \"Januar\");");
    EXPECT_THROW(createDataFolder(dir.datenPath(), dir.filePath(QStringLiteral("sql"))), Error);
    // Neither database file may remain, because creation refuses a data folder that already exists
    // and a leftover could block the next attempt.
    EXPECT_FALSE(QFile::exists(dir.datenPath() + QStringLiteral("/tarvex.db")));
    EXPECT_FALSE(QFile::exists(dir.datenPath() + QStringLiteral("/codes.db")));
}
