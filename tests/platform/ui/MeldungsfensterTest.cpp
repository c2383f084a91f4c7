#include "platform/ui/Meldungsfenster.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

class Meldungsfenster : public ::testing::Test
{
protected:
    void TearDown() override { ui::setMainWindow(nullptr); }
};

TEST_F(Meldungsfenster, IsCreatedHiddenNonModalOnTopWithoutTitleBarButtons)
{
    auto fenster = MeldungsfensterErzeugen(QStringLiteral("Die Daten werden gesichert.\r\n\r\nBitte warten..."), 2);

    EXPECT_FALSE(fenster->isVisible());
    EXPECT_FALSE(fenster->isModal());
    EXPECT_EQ(fenster->windowTitle(), QStringLiteral("Tarvex"));
    EXPECT_EQ(fenster->icon(), QMessageBox::Information);
    EXPECT_EQ(fenster->text(), QStringLiteral("Die Daten werden gesichert.\n\nBitte warten..."));
    const Qt::WindowFlags flags = fenster->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinMaxButtonsHint));

    ui::showAndPaint(*fenster);
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_TRUE(fenster->windowHandle()->isExposed());
    EXPECT_TRUE(fenster->buttons().isEmpty()) << "a waiting window has no buttons";

    fenster->close();
    EXPECT_TRUE(fenster->isVisible()) << "the user cannot close a waiting window";
}

TEST_F(Meldungsfenster, CentresOnTheMainWindow)
{
    QWidget haupt;
    haupt.setGeometry(100, 50, 801, 601);
    ui::setMainWindow(&haupt);

    auto fenster = MeldungsfensterErzeugen(QStringLiteral("Bitte warten..."), 0);
    ui::showAndPaint(*fenster);

    const QRect mw = haupt.frameGeometry();
    const QSize size = fenster->frameGeometry().size();
    EXPECT_EQ(fenster->frameGeometry().topLeft(),
              QPoint(mw.left() + (mw.width() - size.width()) / 2, mw.top() + (mw.height() - size.height()) / 2));
}

TEST_F(Meldungsfenster, CentresOnTheScreenWithoutMainWindow)
{
    auto fenster = MeldungsfensterErzeugen(QStringLiteral("Bitte warten..."), 1, Schaltflaeche::Ok);
    ui::showAndPaint(*fenster);

    const QScreen* screen = fenster->screen();
    const QSize size = fenster->frameGeometry().size();
    EXPECT_EQ(fenster->frameGeometry().topLeft(),
              QPoint(screen->geometry().left() + (screen->geometry().width() - size.width()) / 2,
                     screen->availableGeometry().top() + (screen->availableGeometry().height() - size.height()) / 2));
    EXPECT_EQ(fenster->buttons().size(), 1);
}

TEST(Fenster, CentredInRoundsHalvesTowardsZero)
{
    struct Fall
    {
        QRect area;
        QSize size;
        QPoint expected;
    };
    const Fall faelle[] = {
        {{0, 0, 100, 100}, {51, 51}, {24, 24}},
        {{10, 20, 100, 100}, {101, 103}, {10, 19}}, // negative halves round towards zero
        {{-200, 0, 100, 60}, {40, 20}, {-170, 20}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ui::centredIn(f.area, f.size), f.expected) << f.area.x() << "," << f.size.width();
}

// A window that sticks out of the area moves in as little as it must; one larger than the area keeps to its
// top left corner.
TEST(Fensterlage, KeptWithinTheArea)
{
    struct Fall
    {
        QRect fenster;
        QPoint erwartet;
    };
    const QRect bereich(0, 0, 800, 570);
    const Fall faelle[] = {
        {{100, 50, 400, 300}, {100, 50}},  {{-40, 118, 884, 364}, {0, 118}}, {{600, 400, 300, 200}, {500, 370}},
        {{-10, -10, 900, 600}, {0, 0}},    {{0, 0, 800, 570}, {0, 0}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ui::keptWithin(bereich, f.fenster), f.erwartet) << f.fenster.x() << "," << f.fenster.width();
}

} // namespace
