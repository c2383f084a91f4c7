#include "common/Codes.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>

namespace {

// A data folder from the installation's SQL plus the rows of these tests.
class CodesTest : public ::testing::Test
{
protected:
    TempProgramDir programm;
    db::Database datenbank;
    Codetabelle codes{datenbank, QStringLiteral("Codes")};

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

TEST_F(CodesTest, NumberByKeyOrElseByTrimmedTextComparesExactly)
{
    const struct
    {
        const char* typ;
        const char* textKurz;
        const char* wertTextLang;
        std::optional<int> zahl;
    } faelle[] = {
        {"Testhaltbar", "au", "", 12},
        {"Testhaltbar", "AU", "", std::nullopt},
        {"testhaltbar", "au", "", std::nullopt},
        {"Testart", "", "  Otto mit G-Kat  ", 2},
        {"Testart", "", "Otto mit G-Kat und OBD", 4},
        {"Testart", "", "otto mit g-kat", std::nullopt},
        {"Testart", "4", "Otto mit G-Kat", 4}, // the key wins over the text
        {"Testart", "", "   ", std::nullopt},
        {"Testart", "2' OR '1'='1", "", std::nullopt},
        {"Fehlt", "x", "", std::nullopt},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(codes.ZahlLesen(QString::fromUtf8(f.typ), QString::fromUtf8(f.textKurz), QString::fromUtf8(f.wertTextLang)),
                  f.zahl)
            << f.typ << "/" << f.textKurz << "/" << f.wertTextLang;
}

TEST_F(CodesTest, ReadsAnyColumnByAnyKeyExactlyOrIgnoringLetterCaseAlsoOfUmlauts)
{
    using V = Codetabelle::Vergleich;
    const struct
    {
        const char* spalte;
        const char* schluesselspalte;
        const char* typ;
        const char* schluessel;
        V vergleich;
        QVariant wert; // invalid: no row
    } faelle[] = {
        {"TextKurz", "WertTextLang", "Testart", "Otto mit G-Kat", V::Genau, QStringLiteral("2")},
        {"TextKurz", "WertTextLang", "Testart", "OTTO MIT G-KAT", V::Genau, {}},
        {"TextKurz", "WertTextLang", "Testart", " Otto mit G-Kat", V::Genau, {}},
        {"WertTextLang", "TextKurz", "Version", "codes", V::OhneGrossKlein, QStringLiteral("3.2")},
        {"WertTextLang", "TextKurz", "VERSION", "CODES", V::OhneGrossKlein, QStringLiteral("3.2")},
        {"WertTextLang", "TextKurz", "VERSION", "CODES", V::Genau, {}},
        // the first row in ID order
        {"WertTextLang", "TextKurz", "teststatus", "geräte", V::OhneGrossKlein, QStringLiteral("erste")},
        {"WertTextLang", "TextKurz", "TESTSTATUS", "GERAETE", V::OhneGrossKlein, {}},
        {"WertTextMemo", "TextKurz", "testdialog", "KORREKTURMÄNGELSTATISTIK2010FE", V::OhneGrossKlein,
         QStringLiteral("Korrektur")},
        {"WertDatum", "TextKurz", "testmail", "StartDatum", V::OhneGrossKlein, QDate(2011, 2, 1)},
        // an empty key finds the row without key
        {"WertDatum", "TextKurz", "Leitfaden4", "", V::OhneGrossKlein, QDate(2010, 1, 1)},
        {"WertTextLang", "TextKurz", "Fehlt", "x", V::OhneGrossKlein, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.spalte) + " " + f.typ + "/" + f.schluessel);
        const std::optional<QVariant> wert = codes.Lesen(QLatin1String(f.spalte), QLatin1String(f.schluesselspalte),
                                                         QString::fromUtf8(f.typ), QString::fromUtf8(f.schluessel),
                                                         f.vergleich);
        ASSERT_EQ(wert.has_value(), f.wert.isValid());
        if (!wert)
            continue;
        if (f.wert.typeId() == QMetaType::QDate) {
            EXPECT_EQ(wert->toDate(), f.wert.toDate());
        } else {
            EXPECT_EQ(wert->toString(), f.wert.toString());
        }
    }
}

TEST_F(CodesTest, ARowWithoutTheValueAnswersNull)
{
    const std::optional<QVariant> memo =
        codes.Lesen(QStringLiteral("WertTextMemo"), QStringLiteral("TextKurz"), QStringLiteral("Version"), QStringLiteral("Codes"));
    ASSERT_TRUE(memo.has_value());
    EXPECT_TRUE(memo->isNull());
}

} // namespace
