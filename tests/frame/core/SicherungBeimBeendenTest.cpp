/*
 * Covers three helpers: the reading of dates from settings text, the decision whether to offer a
 * backup when the program ends, and the size of the window on a given screen. The backup decision
 * and the window size take today's date and the screen's measures as arguments, so the tables
 * below give the same result on any day and any display. The backup decision reads its settings
 * from the ini file and reports through both its return value and the flag passed in.
 */
#include "frame/core/Fenstergroesse.h"
#include "frame/core/SicherungBeimBeenden.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

namespace {

TEST(DatumTextUmwandeln, ReadsBothFormsAndRefusesTheRest)
{
    // QDate() stands for a refused text, because value_or turns a missing result into an invalid
    // date. A leading zero may be left out, but the day must exist and there must be exactly three
    // parts.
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
        // The flag is an output as well: it carries the SicherungBeiProgrammEnde setting back to
        // the caller.
        bool flagDanach;
    };
    // Today is 10.03.2026. With Tage=3 a backup of 06.03. is 4 days old and is offered, one of
    // 08.03. is 2 days old and is not. Tage=0 turns the offer off however old the backup is. A
    // missing date counts as due, an unreadable one does not. In the last row the return value is
    // still true, so only the flag tells that the setting is off.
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
        // Starts as true so that a false afterwards can only have been set by the call.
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

// The own size by the density; a screen whose free area is too narrow, or too low for the window with its
// frame (a taskbar, a title bar), gets a window that fills it and, shown normal, keeps within it.
TEST(Fenstergroesse, ScalesWithTheDensityAndFillsAScreenTooSmallForIt)
{
    struct Fall
    {
        int dpi;
        QSize design;
        QSize verfuegbar;
        QMargins rahmen;
        QSize groesse;
        bool maximiert;
        // The size for the window when it is not maximised: the smaller of the scaled size and the
        // free area less the frame, in each direction.
        QSize normal;
    };
    // Left, top, right and bottom, so this frame adds 2 pixels to the width and 25 to the height.
    const QMargins titel(1, 20, 1, 5);
    // The design size is meant for 96 dpi, so 120 dpi gives 800 * 1.25 = 1000 and 600 * 1.25 =
    // 750. A width that exactly equals the free width already maximises, as 1200 on 1200 shows. On
    // 1024 x 768 a height of 750 fits without a frame, but 750 + 25 = 775 does not, and the normal
    // height becomes 768 - 25 = 743.
    const Fall faelle[] = {
        {96, {800, 600}, {1600, 1200}, {}, {800, 600}, false, {800, 600}},
        {120, {800, 600}, {1600, 1200}, {}, {1000, 750}, false, {1000, 750}},
        {144, {800, 600}, {1200, 1000}, {}, {1200, 900}, true, {1200, 900}},
        {96, {1024, 700}, {1600, 1200}, {}, {1024, 700}, false, {1024, 700}},
        {96, {800, 600}, {800, 600}, {}, {800, 600}, true, {800, 600}},
        // 800 x 600 and 1024 x 600 with a 30-pixel panel: too low.
        {96, {800, 600}, {800, 570}, titel, {800, 600}, true, {798, 545}},
        {96, {800, 600}, {1024, 570}, {}, {800, 600}, true, {800, 570}},
        {96, {800, 600}, {1024, 570}, titel, {800, 600}, true, {800, 545}},
        // 1024 x 768 at 120 dpi, with the panel, and without it once the title bar is known.
        {120, {800, 600}, {1024, 738}, {}, {1000, 750}, true, {1000, 738}},
        {120, {800, 600}, {1024, 768}, {}, {1000, 750}, false, {1000, 750}},
        {120, {800, 600}, {1024, 768}, titel, {1000, 750}, true, {1000, 743}},
        {96, {800, 600}, {1280, 994}, titel, {800, 600}, false, {800, 600}},
    };
    for (const Fall& fall : faelle) {
        const Fenstergroesse ergebnis = FenstergroesseErmitteln(fall.dpi, fall.design, fall.verfuegbar, fall.rahmen);
        const std::string name = QStringLiteral("%1 dpi on %2 x %3")
                                     .arg(fall.dpi)
                                     .arg(fall.verfuegbar.width())
                                     .arg(fall.verfuegbar.height())
                                     .toStdString();
        EXPECT_EQ(ergebnis.Groesse, fall.groesse) << name;
        EXPECT_EQ(ergebnis.Maximiert, fall.maximiert) << name;
        EXPECT_EQ(ergebnis.Normalgroesse, fall.normal) << name;
    }
}

} // namespace
