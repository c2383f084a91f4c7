#include "GeraeteFixture.h"

#include "platform/ui/DbDateEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

QPushButton* knopf(const ui::DbDateEdit& datum, const QString& text)
{
    for (QPushButton* b : datum.popup()->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

void fokusVerlieren(QWidget& w)
{
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&w, &event);
}

class DbDateEditTest : public GeraeteFixture
{
protected:
    void SetUp() override
    {
        GeraeteFixture::SetUp();
        datum.link().bind(&DS, QStringLiteral("WartungLetzteDatum"));
        geraete.Edit();
    }

    ui::DbDateEdit datum;
};

} // namespace

TEST(DbDateEditLesen, ReadsGermanDatesAndTwoDigitYearsAroundToday)
{
    Clock::setzeFest(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    struct Fall
    {
        const char* text;
        bool mitZeit;
        std::optional<QDateTime> erwartet;
    };
    const QList<Fall> faelle{
        {"15.03.2024", false, QDateTime(QDate(2024, 3, 15), QTime(0, 0))},
        {" 1.3.2024 ", false, QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
        {"1.3.24", false, QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
        {"1.3.73", false, QDateTime(QDate(2073, 3, 1), QTime(0, 0))},
        {"1.3.74", false, QDateTime(QDate(1974, 3, 1), QTime(0, 0))},
        {"", false, QDateTime()},
        {"31.02.2024", false, std::nullopt},
        {"15.03.", false, std::nullopt},
        {"heute", false, std::nullopt},
        {"15.03.2024 10:30", false, std::nullopt},
        {"15.03.2024 10:30", true, QDateTime(QDate(2024, 3, 15), QTime(10, 30))},
        {"15.03.2024 25:00", true, std::nullopt},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ui::DbDateEdit::lesen(QString::fromUtf8(f.text), f.mitZeit), f.erwartet) << f.text;
    Clock::zuruecksetzen();
}

TEST_F(DbDateEditTest, EmptyTextIsNullAndAnInvalidDateIsRefused)
{
    QTest::keyClicks(&datum, QStringLiteral("01.04.2024"));
    fokusVerlieren(datum);
    EXPECT_EQ(feld("WartungLetzteDatum").Value(), QVariant(QDate(2024, 4, 1)));

    datum.clear();
    QTest::keyClicks(&datum, QStringLiteral("31.04.2024"));
    presenter.answer(ui::Button::Ok);
    fokusVerlieren(datum);
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages().first().text, QStringLiteral("ungültiges Datum"));
    EXPECT_EQ(datum.text(), QStringLiteral("31.04.2024")) << "what was typed stays";
    EXPECT_EQ(feld("WartungLetzteDatum").Value(), QVariant(QDate(2024, 4, 1)));

    datum.selectAll();
    QTest::keyClick(&datum, Qt::Key_Delete);
    QTest::keyClick(&datum, Qt::Key_Return);
    EXPECT_TRUE(feld("WartungLetzteDatum").IsNull());
    geraete.Post();
    EXPECT_TRUE(feld("WartungLetzteDatum").IsNull());
    EXPECT_EQ(datum.text(), QString());
}

TEST_F(DbDateEditTest, CalendarButtonsSetTodayAndNoDate)
{
    datum.showPopup();
    ASSERT_TRUE(datum.popup()->isVisible());
    ASSERT_TRUE(knopf(datum, QStringLiteral("Heute")));
    ASSERT_TRUE(knopf(datum, QStringLiteral("Nichts")));
    EXPECT_FALSE(knopf(datum, QStringLiteral("Jetzt"))->isVisibleTo(datum.popup())) << "a date field has no time";

    knopf(datum, QStringLiteral("Heute"))->click();
    EXPECT_FALSE(datum.popup()->isVisible());
    EXPECT_EQ(datum.text(), QStringLiteral("15.03.2024"));
    geraete.Post();
    EXPECT_EQ(feld("WartungLetzteDatum").Value(), QVariant(QDate(2024, 3, 15)));

    geraete.Edit();
    datum.showPopup();
    knopf(datum, QStringLiteral("Nichts"))->click();
    geraete.Post();
    EXPECT_TRUE(feld("WartungLetzteDatum").IsNull());
}

TEST_F(DbDateEditTest, NoCalendarWhileTheValueCannotChange)
{
    geraete.Cancel();
    datum.showPopup();
    EXPECT_TRUE(!datum.popup() || !datum.popup()->isVisible());
    EXPECT_TRUE(datum.isReadOnly());
}

// The calendar opens below the field, or above it where the screen has no room below; always within the area the
// desktop leaves.
TEST_F(DbDateEditTest, CalendarOpensWithinTheScreen)
{
    QWidget fenster;
    auto* feld = new ui::DbDateEdit(&fenster);
    feld->link().bind(&DS, QStringLiteral("WartungLetzteDatum"));
    const QRect frei = fenster.screen()->availableGeometry();
    for (const bool unten : {true, false}) {
        fenster.setGeometry(frei.left() + 20, unten ? frei.bottom() - 40 : frei.top() + 20, 200, 30);
        fenster.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
        QCoreApplication::processEvents();
        feld->showPopup();
        ASSERT_TRUE(feld->popup()->isVisible());
        const QRect kalender = feld->popup()->frameGeometry();
        EXPECT_TRUE(frei.contains(kalender)) << (unten ? "near the bottom" : "near the top");
        const QRect ort(feld->mapToGlobal(QPoint(0, 0)), feld->size());
        if (unten)
            EXPECT_LE(kalender.bottom(), ort.top()) << "above the field";
        else
            EXPECT_GE(kalender.top(), ort.bottom()) << "below the field";
        feld->popup()->hide();
    }
}
