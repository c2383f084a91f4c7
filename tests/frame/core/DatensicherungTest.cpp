#include "frame/core/Datensicherung.h"

#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "support/Sonderdateien.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

TEST(DatensicherungTest, ArchiveNamesKeepLettersDigitsAndDashesOfTheNumber)
{
    const QDate heute(2026, 3, 5);
    const struct
    {
        const char* nummer;
        bool mitDatum;
        const char* daten;
        const char* dokumente;
    } faelle[] = {
        {"08-1-23-4567-01", false, "Tarvex_08-1-23-4567-01_.zip", "TarvexDokumente_08-1-23-4567-01_.zip"},
        {"08-1-23-4567-01", true, "Tarvex_08-1-23-4567-01_2026-03-05_.zip",
         "TarvexDokumente_08-1-23-4567-01_2026-03-05_.zip"},
        {"NW-1-23-4567-01", false, "Tarvex_NW-1-23-4567-01_.zip", "TarvexDokumente_NW-1-23-4567-01_.zip"},
        {"bY7-1-23-4567-01", true, "Tarvex_bY7-1-23-4567-01_2026-03-05_.zip",
         "TarvexDokumente_bY7-1-23-4567-01_2026-03-05_.zip"},
        {"----", false, "Tarvex_----_.zip", "TarvexDokumente_----_.zip"},
        {"../../etc/x-1", false, "Tarvex_etcx-1_.zip", "TarvexDokumente_etcx-1_.zip"},
        {"08/1\\2 3:4*5", true, "Tarvex_0812345_2026-03-05_.zip", "TarvexDokumente_0812345_2026-03-05_.zip"},
        {"..", false, "Tarvex__.zip", "TarvexDokumente__.zip"},
        {"٣Ä-1", false, "Tarvex_-1_.zip", "TarvexDokumente_-1_.zip"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.nummer);
        EXPECT_EQ(DatenarchivName(QString::fromUtf8(f.nummer), f.mitDatum, heute), QLatin1String(f.daten));
        EXPECT_EQ(DokumentearchivName(QString::fromUtf8(f.nummer), f.mitDatum, heute), QLatin1String(f.dokumente));
    }
}

TEST(DatensicherungTest, SettingsOfTheBackup)
{
    const struct
    {
        const char* ini;
        bool mitDatum;
        bool dokumente;
        bool testen;
    } faelle[] = {
        {"", false, false, true},
        {"SicherungsdateiMitDatum=J\r\nDokumente=J\r\nTestFileOpen=Y\r\n", true, true, true},
        {"SicherungsdateiMitDatum=j\r\nDokumente=j\r\nTestFileOpen=y\r\n", false, true, false},
        {"SicherungsdateiMitDatum=N\r\nDokumente=N\r\nTestFileOpen=N\r\n", false, false, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ini);
        TempProgramDir programm;
        programm.writeFile(QStringLiteral("tarvex.Ini"),
                           QByteArray("[Datensicherung]\r\nPfad=/mnt/sicherung\r\n") + f.ini);
        const Sicherungseinstellungen e = SicherungseinstellungenLesen(ini::IniFile(programm.filePath(QStringLiteral("tarvex.Ini"))));
        EXPECT_EQ(e.Pfad, QStringLiteral("/mnt/sicherung"));
        EXPECT_EQ(e.MitDatum, f.mitDatum);
        EXPECT_EQ(e.Dokumente, f.dokumente);
        EXPECT_EQ(e.Testen, f.testen);
    }
}

TEST(DatensicherungTest, ListsFilesByEndingIgnoringCase)
{
    TempProgramDir ordner;
    for (const char* name : {"a.DAT", "b.dat", "c.Ini", "d.txt", ".versteckt.dat"})
        ordner.writeFile(QLatin1String(name), "x");
    QDir(ordner.path()).mkdir(QStringLiteral("unter.dat"));

    QStringList liste{QStringLiteral("vorher")};
    DateienNachEndungAuflisten(ordner.path(), liste, {QStringLiteral(".dat"), QStringLiteral("INI")});
    EXPECT_EQ(liste, (QStringList{QStringLiteral("vorher"), QStringLiteral(".versteckt.dat"), QStringLiteral("a.DAT"),
                                  QStringLiteral("b.dat"), QStringLiteral("c.Ini")}));

    QStringList alle;
    DateienNachEndungAuflisten(ordner.path(), alle);
    EXPECT_EQ(alle.size(), 5) << "every file, no folder";
}

TEST(DatensicherungTest, WriteTestLeavesTheFolderAsItWas)
{
    TempProgramDir ordner;
    ordner.writeFile(QStringLiteral("Test.txt"), "meine Notizen");
    const QStringList vorher = QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden);

    EXPECT_TRUE(SchreibzugriffPruefen(ordner.path()));
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), vorher);
    QFile test(ordner.filePath(QStringLiteral("Test.txt")));
    ASSERT_TRUE(test.open(QIODevice::ReadOnly));
    EXPECT_EQ(test.readAll(), QByteArray("meine Notizen"));

    // Not even root may create files there.
    EXPECT_FALSE(SchreibzugriffPruefen(QStringLiteral("/proc")));
    EXPECT_FALSE(SchreibzugriffPruefen(ordner.filePath(QStringLiteral("fehlt"))));
}

TEST(DatensicherungTest, SameDiskAsTheProgramFolder)
{
    TempProgramDir programm;
    EXPECT_TRUE(AufDemProgrammdatentraeger(programm.datenPath(), programm.path()));
    EXPECT_FALSE(AufDemProgrammdatentraeger(QStringLiteral("/proc"), programm.path()));
    EXPECT_FALSE(AufDemProgrammdatentraeger(programm.filePath(QStringLiteral("fehlt")), programm.path()));
}

// A file of the backup that is a pipe or a link to an endless device is no database, said at once (the
// archive then refuses it as a file it cannot read).
TEST(DatensicherungTest, SpecialFilesAreNoDatabasesAtOnce)
{
    sonderdatei::jedeArt(QStringLiteral("tarvex.Ini"),
                         [](sonderdatei::Art, const QString& datei) { EXPECT_BEGRENZT(!IstDatenbankdatei(datei)); });
}

TEST(DatensicherungTest, SnapshotIsAWholeDatabaseAndOnlyDatabasesCount)
{
    TempProgramDir ordner;
    const QString quelle = ordner.filePath(QStringLiteral("quelle.db"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(quelle).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE t(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)"
                           " INSERT INTO t SELECT randomblob(100) FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ordner.writeFile(QStringLiteral("version.dat"), "3.2");

    EXPECT_TRUE(IstDatenbankdatei(quelle));
    EXPECT_FALSE(IstDatenbankdatei(ordner.filePath(QStringLiteral("version.dat"))));
    EXPECT_FALSE(IstDatenbankdatei(ordner.filePath(QStringLiteral("fehlt.db"))));

    const QString kopie = ordner.filePath(QStringLiteral("kopie.db"));
    DatenbankSchnappschuss(quelle, kopie);
    ASSERT_EQ(sqlite3_open(QFile::encodeName(kopie).constData(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 5000);
    sqlite3_finalize(s);
    sqlite3_close(db);

    EXPECT_THROW(DatenbankSchnappschuss(ordner.filePath(QStringLiteral("version.dat")), kopie), std::exception);
}

} // namespace
