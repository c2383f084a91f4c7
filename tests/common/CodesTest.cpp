#include "common/Codes.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// A data folder from the installation's SQL plus the rows of these tests.
class DataCodesTest : public ::testing::Test
{
protected:
    TempProgramDir programm;
    db::Database datenbank;

    void SetUp() override
    {
        ASSERT_TRUE(QDir(programm.path()).mkpath(QStringLiteral("sql")));
        const QDir installation(QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        for (const QString& datei : installation.entryList({QStringLiteral("*.sql"), QStringLiteral("version.dat")}))
            QFile::copy(installation.filePath(datei), programm.filePath(QStringLiteral("sql/") + datei));
        programm.writeFile(QStringLiteral("sql/zz_test.sql"), R"(
INSERT INTO Codes (Typ, TextKurz, WertZahlInt) VALUES ('Testhaltbar', 'au', 12);
INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertZahlInt) VALUES ('Testart', '2', 'Otto mit G-Kat', 2);
INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertZahlInt) VALUES ('Testart', '4', 'Otto mit G-Kat und OBD', 4);
INSERT INTO Codes (Typ, TextKurz, WertTextMemo) VALUES ('Testdialog', 'KorrekturMängelstatistik2010fe', 'Korrektur');
INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('Teststatus', 'Geräte', 'erste');
INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('Teststatus', 'GERÄTE', 'zweite');
INSERT INTO Codes (Typ, TextKurz, WertDatum) VALUES ('Testmail', 'startdatum', '2011-02-01');
)");
        db::createDataFolder(programm.datenPath(), programm.filePath(QStringLiteral("sql")));
        datenbank.Open(programm.datenPath());
    }
};

TEST_F(DataCodesTest, NumberAndShortTextCompareExactly)
{
    const struct
    {
        const char* typ;
        const char* textKurz;
        const char* wertTextLang;
        int zahl;
    } faelle[] = {
        {"Testhaltbar", "au", "", 12},
        {"Testhaltbar", "AU", "", 0},
        {"testhaltbar", "au", "", 0},
        {"Testart", "", "  Otto mit G-Kat  ", 2},
        {"Testart", "", "Otto mit G-Kat und OBD", 4},
        {"Testart", "", "otto mit g-kat", 0},
        {"Testart", "4", "Otto mit G-Kat", 4}, // the key wins over the text
        {"Testart", "", "   ", 0},
        {"Testart", "2' OR '1'='1", "", 0},
        {"Fehlt", "x", "", 0},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(CodeZahlLesen(datenbank, QString::fromUtf8(f.typ), QString::fromUtf8(f.textKurz),
                                QString::fromUtf8(f.wertTextLang)),
                  f.zahl)
            << f.typ << "/" << f.textKurz << "/" << f.wertTextLang;

    EXPECT_EQ(CodeTextKurzLesen(datenbank, QStringLiteral("Testart"), QStringLiteral("Otto mit G-Kat")),
              QStringLiteral("2"));
    EXPECT_EQ(CodeTextKurzLesen(datenbank, QStringLiteral("Testart"), QStringLiteral("OTTO MIT G-KAT")), QString());
    EXPECT_EQ(CodeTextKurzLesen(datenbank, QStringLiteral("Testart"), QStringLiteral(" Otto mit G-Kat")), QString());
}

TEST_F(DataCodesTest, TextMemoAndDateIgnoreLetterCaseAlsoOfUmlauts)
{
    const QString version = QStringLiteral("3.2");
    EXPECT_EQ(CodeTextLesen(datenbank, QStringLiteral("Version"), QStringLiteral("codes")), version);
    EXPECT_EQ(CodeTextLesen(datenbank, QStringLiteral("VERSION"), QStringLiteral("CODES")), version);
    EXPECT_EQ(CodeTextLesen(datenbank, QStringLiteral("teststatus"), QStringLiteral("geräte")), QStringLiteral("erste"))
        << "the first row in ID order";
    EXPECT_EQ(CodeTextLesen(datenbank, QStringLiteral("TESTSTATUS"), QStringLiteral("GERAETE")), QString());
    EXPECT_EQ(CodeMemoLesen(datenbank, QStringLiteral("testdialog"), QStringLiteral("KORREKTURMÄNGELSTATISTIK2010FE")),
              QStringLiteral("Korrektur"));
    EXPECT_EQ(CodeMemoLesen(datenbank, QStringLiteral("TestDialog"), QStringLiteral("korrekturmängelstatistik2010fe")),
              QStringLiteral("Korrektur"));
    EXPECT_EQ(CodeDatumLesen(datenbank, QStringLiteral("testmail"), QStringLiteral("StartDatum")),
              QDate(2011, 2, 1));
    EXPECT_EQ(CodeDatumLesen(datenbank, QStringLiteral("Leitfaden4"), QString()), QDate(2010, 1, 1))
        << "an empty key finds the row without key";
}

TEST_F(DataCodesTest, MissingRowsGiveEmptyValues)
{
    EXPECT_EQ(CodeTextLesen(datenbank, QStringLiteral("Fehlt"), QStringLiteral("x")), QString());
    EXPECT_EQ(CodeMemoLesen(datenbank, QStringLiteral("Version"), QStringLiteral("Codes")), QString());
    EXPECT_FALSE(CodeDatumLesen(datenbank, QStringLiteral("Fehlt"), QString()).isValid());
    EXPECT_FALSE(CodeDatumLesen(datenbank, QStringLiteral("Version"), QStringLiteral("Codes")).isValid());
    EXPECT_EQ(CodeTextKurzLesen(datenbank, QStringLiteral("Fehlt"), QStringLiteral("x")), QString());
}

} // namespace
