#include "platform/ui/RowOrColumnLayout.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <array>
#include <QGroupBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

// Two boxes in a screen that scrolls: side by side where the screen is wide enough, one below the other where
// not; the screen never scrolls sideways for them, and turns back as it widens.
TEST(RowOrColumnLayout, SideBySideWhereTheScreenIsWideEnoughBelowEachOtherWhereNot)
{
    QScrollArea bereich;
    bereich.setWidgetResizable(true);
    auto* maske = new QWidget;
    auto* layout = new QVBoxLayout(maske);
    auto* zyklen = new ui::RowOrColumnLayout;
    layout->addLayout(zyklen);
    std::array<QGroupBox*, 2> boxen{};
    for (QGroupBox*& box : boxen) {
        box = new QGroupBox(maske);
        box->setMinimumSize(300, 150);
        zyklen->addWidget(box, 1);
    }
    bereich.setWidget(maske);
    bereich.resize(900, 300);
    bereich.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bereich));

    const auto nebeneinander = [&] {
        return boxen[1]->x() >= boxen[0]->x() + boxen[0]->width() && boxen[1]->y() == boxen[0]->y();
    };
    const auto untereinander = [&] {
        return boxen[1]->y() >= boxen[0]->y() + boxen[0]->height() && boxen[1]->x() == boxen[0]->x();
    };
    struct Fall
    {
        int breite;
        bool nebeneinander;
    };
    for (const Fall fall : {Fall{900, true}, Fall{550, false}, Fall{400, false}, Fall{900, true}}) {
        bereich.resize(fall.breite, 300);
        EXPECT_TRUE(QTest::qWaitFor([&] { return fall.nebeneinander ? nebeneinander() : untereinander(); }, 10000))
            << fall.breite << " px";
        QCoreApplication::processEvents();
        EXPECT_EQ(bereich.horizontalScrollBar()->maximum(), 0) << fall.breite << " px";
        for (const QGroupBox* box : boxen) {
            EXPECT_GE(box->width(), 300) << fall.breite << " px";
            EXPECT_GE(box->height(), 150) << fall.breite << " px";
        }
    }
}
