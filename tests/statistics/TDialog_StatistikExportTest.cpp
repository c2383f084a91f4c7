/*
 * Checks the dialog that asks for the year of the statistics, first by reading and setting its
 * fields directly and then through the static JahrErfragen, where a presenter plays the user at
 * the modal dialog.
 */
#include "statistics/TDialog_StatistikExport.h"

#include "platform/core/Clock.h"
#include "platform/ui/TestPresenter.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

TEST(TDialog_StatistikExport, StartsAtTheYearDueAndTakesShortYearsAsTwoThousandAndSome)
{
    // The preset year turns on 1 April: 2025-03-31 still gives 2024 and 2025-04-01 gives 2025.
    const std::pair<QDate, int> start[] = {
        {QDate(2025, 3, 31), 2024}, {QDate(2025, 4, 1), 2025}, {QDate(2025, 1, 1), 2024}, {QDate(2025, 12, 31), 2025}};
    for (const auto& [heute, jahr] : start) {
        Clock::setzeFest(QDateTime(heute, QTime(8, 0)));
        TDialog_StatistikExport dialog;
        EXPECT_EQ(dialog.SE_Jahr->value(), jahr) << heute.toString(Qt::ISODate).toStdString();
    }
    Clock::zuruecksetzen();

    TDialog_StatistikExport dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tarvex"));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Statistikexport für Jahr:"));
    EXPECT_TRUE(dialog.But_OK->isDefault());
    // Up to 999 the input has 2000 added, so 24 becomes 2024 and 999 becomes 2999; 1000 is taken
    // as typed.
    const std::pair<int, int> jahre[] = {{0, 2000}, {9, 2009}, {24, 2024}, {999, 2999}, {1000, 1000}, {2023, 2023}};
    for (const auto& [eingabe, jahr] : jahre) {
        dialog.SE_Jahr->setValue(eingabe);
        EXPECT_EQ(dialog.Jahr(), jahr) << eingabe;
    }
}

TEST(TDialog_StatistikExport, OkAnswersTheYearAndEscapeCancels)
{
    ui::TestPresenter presenter;
    // The reaction is registered before JahrErfragen, because that call returns only after the
    // dialog has closed.
    presenter.onDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<TDialog_StatistikExport&>(d);
        dialog.SE_Jahr->setValue(23);
        QTest::mouseClick(dialog.But_OK, Qt::LeftButton);
    });
    EXPECT_EQ(TDialog_StatistikExport::JahrErfragen(nullptr), 2023);

    presenter.onDialog([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_EQ(TDialog_StatistikExport::JahrErfragen(nullptr), std::nullopt);
}

} // namespace
