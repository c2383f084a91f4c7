/*
 * Checks that the splash screen is a frameless, disabled window of 300 by 200 that stays open on
 * clicks and Escape, and that Schliessen hides it once the main window is shown.
 */
#include "frame/TFo_Splashscreen.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

TEST(TFo_Splashscreen, IgnoresClicksAndClosesOnceTheMainWindowShows)
{
    TFo_Splashscreen splash;
    splash.Anzeigen();
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.size(), QSize(300, 200));
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(splash.isEnabled());

    QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(150, 100));
    QTest::keyClick(&splash, Qt::Key_Escape);
    EXPECT_TRUE(splash.isVisible());

    QWidget hauptfenster;
    hauptfenster.show();
    splash.Schliessen(&hauptfenster);
    EXPECT_FALSE(splash.isVisible());
}

} // namespace
