#include "platform/ui/Jahresfeld.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// What a year field holds after the user typed a text and left the field.
int getippt(const QString& text, int minimum)
{
    ui::Jahresfeld feld(nullptr, minimum);
    feld.setValue(2020);
    feld.show();
    QLineEdit* zeile = feld.findChild<QLineEdit*>();
    zeile->selectAll();
    QTest::keyClicks(zeile, text);
    feld.interpretText();
    return feld.Jahr();
}

} // namespace

TEST(Jahresfeld, ZweistelligeJahreGehoerenInDiesesJahrhundertUndBleibenImBereich)
{
    struct Fall { QString text; int minimum; int jahr; };
    const Fall faelle[] = {
        {QStringLiteral("24"), 1990, 2024},
        {QStringLiteral("0"), 1990, 2000},
        {QStringLiteral("2026"), 1990, 2026},
        {QStringLiteral("1995"), 1999, 1999},
        {QStringLiteral("999"), 1990, 2100},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(getippt(fall.text, fall.minimum), fall.jahr) << fall.text.toStdString();
}
