#include "frame/core/Fenstergroesse.h"
#include "frame/core/SicherungBeimBeenden.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

namespace {

TEST(DatumTextUmwandeln, ReadsBothFormsAndRefusesTheRest)
{
    const std::pair<const char*, QDate> faelle[] = {
        {"06.03.2026", QDate(2026, 3, 6)}, {"2026-03-06", QDate(2026, 3, 6)}, {"6.3.2026", QDate(2026, 3, 6)},
        {"", QDate()},           {"06032026", QDate()},   {"06.03", QDate()},
        {"31.02.2026", QDate()}, {"xx.03.2026", QDate()}, {"2026-03-06-01", QDate()},
    };
    for (const auto& [text, erwartet] : faelle)
        EXPECT_EQ(DatumTextUmwandeln(QString::fromUtf8(text)).value_or(QDate()), erwartet) << text;
}

TEST(SicherungBeimBeenden, OffersWhenTheLastBackupIsOldEnough)
{
    struct Fall
    {
        const char* ini;
        bool erwartet;
        bool flagDanach;
    };
    const Fall faelle[] = {
        {"SicherungBeiProgrammEnde=1\r\nTage=3\r\nDatum=06.03.2026\r\n", true, true},
        {"SicherungBeiProgrammEnde=1\r\nTage=3\r\nDatum=08.03.2026\r\n", false, true},
        {"SicherungBeiProgrammEnde=1\r\nTage=0\r\nDatum=01.01.2020\r\n", false, true},
        {"SicherungBeiProgrammEnde=1\r\nTage=3\r\n", true, true},
        {"SicherungBeiProgrammEnde=1\r\nTage=3\r\nDatum=irgendwann\r\n", false, true},
        {"SicherungBeiProgrammEnde=0\r\nTage=3\r\n", true, false},
    };
    const QDate heute(2026, 3, 10);
    for (const Fall& fall : faelle) {
        TempProgramDir programm;
        programm.writeFile(QStringLiteral("tarvex.Ini"), QByteArray("[Datensicherung]\r\n") + fall.ini);
        bool flag = true;
        EXPECT_EQ(SicherungBeimBeendenAnbieten(flag, programm.filePath(QStringLiteral("tarvex.Ini")), heute),
                  fall.erwartet)
            << fall.ini;
        EXPECT_EQ(flag, fall.flagDanach) << fall.ini;
    }
    TempProgramDir ohneIni;
    bool flag = true;
    EXPECT_FALSE(SicherungBeimBeendenAnbieten(flag, ohneIni.filePath(QStringLiteral("tarvex.Ini")), heute));
}

TEST(Fenstergroesse, ScalesWithTheDensityAndFillsANarrowScreen)
{
    struct Fall
    {
        int dpi;
        QSize design;
        int bildschirm;
        QSize groesse;
        bool maximiert;
    };
    const Fall faelle[] = {
        {96, {800, 600}, 1600, {800, 600}, false},   {120, {800, 600}, 1600, {1000, 750}, false},
        {144, {800, 600}, 1200, {1200, 900}, true},  {96, {1024, 700}, 1600, {1024, 700}, false},
        {96, {800, 600}, 800, {800, 600}, true},
    };
    for (const Fall& fall : faelle) {
        const Fenstergroesse ergebnis = FenstergroesseErmitteln(fall.dpi, fall.design, fall.bildschirm);
        EXPECT_EQ(ergebnis.Groesse, fall.groesse) << fall.dpi;
        EXPECT_EQ(ergebnis.Maximiert, fall.maximiert) << fall.dpi;
    }
}

} // namespace
