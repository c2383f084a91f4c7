#include "platform/ui/Jahresfeld.h"
#include "platform/ui/TestPresenter.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Getippt
{
    std::optional<int> jahr; // taken
    QStringList meldungen;
    QString text;
};

// What a year field makes of a typed text when its input is taken.
Getippt getippt(const QString& text, int minimum, bool nichtVor2000)
{
    ui::TestPresenter presenter;
    ui::Jahresfeld feld(nullptr, minimum);
    feld.setNichtVor2000(nichtVor2000);
    feld.setValue(2020);
    feld.show();
    QLineEdit* zeile = feld.findChild<QLineEdit*>();
    zeile->selectAll();
    QTest::keyClicks(zeile, text);
    Getippt ergebnis;
    ergebnis.text = feld.text();
    if (feld.refusal(feld.text()))
        presenter.answer(ui::Button::Ok);
    if (feld.takeInput())
        ergebnis.jahr = feld.Jahr();
    ergebnis.meldungen = presenter.messageTexts();
    return ergebnis;
}

} // namespace

// Two-digit years belong to this century (and, where set, years before 2000 to 2000); a year outside the range is
// refused as typed, nothing is corrected.
TEST(Jahresfeld, ZweistelligeJahreGehoerenInDiesesJahrhundertAndereBleibenStehen)
{
    const QString ausserhalb = QStringLiteral("Der Wert %1 liegt außerhalb des erlaubten Bereichs von %2 bis 2100.");
    struct Fall
    {
        QString text;
        int minimum;
        bool nichtVor2000;
        std::optional<int> jahr;
        QString meldung;
    };
    const Fall faelle[] = {
        {QStringLiteral("24"), 1990, false, 2024, {}},
        {QStringLiteral("0"), 1990, false, 2000, {}},
        {QStringLiteral("2026"), 1990, false, 2026, {}},
        {QStringLiteral("1995"), 1990, true, 2000, {}},
        {QStringLiteral("1995"), 1999, false, std::nullopt, ausserhalb.arg(1995).arg(1999)},
        {QStringLiteral("999"), 1990, false, std::nullopt, ausserhalb.arg(2999).arg(1990)},
        {QStringLiteral("20245"), 1990, false, std::nullopt, ausserhalb.arg(20245).arg(1990)},
        {QStringLiteral("-5"), 1990, false, std::nullopt, ausserhalb.arg(-5).arg(1990)},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.text.toStdString());
        const Getippt g = getippt(fall.text, fall.minimum, fall.nichtVor2000);
        EXPECT_EQ(g.text, fall.text) << "every key kept";
        EXPECT_EQ(g.jahr, fall.jahr);
        EXPECT_EQ(g.meldungen, fall.meldung.isEmpty() ? QStringList() : QStringList{fall.meldung});
    }
}
