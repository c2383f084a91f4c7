#include "platform/core/Meldungen.h"
#include "platform/ui/MessageBoxWindow.h"
#include "platform/ui/TestPresenter.h"
#include "platform/ui/WidgetPresenter.h"
#include "ModalBoxDriver.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using ui::Button;
using ui::Icon;

namespace {

struct Aufbau
{
    int art;
    int schaltflaechen;
    Icon icon;
    QList<Button> buttons;
    std::optional<Button> escape;
};

class MeldungAufbau : public ::testing::TestWithParam<Aufbau>
{};

TEST_P(MeldungAufbau, KindAndButtonSetGiveIconButtonsAndEscape)
{
    const Aufbau& a = GetParam();
    ui::TestPresenter presenter;
    presenter.answer(a.buttons.first());

    EXPECT_EQ(MeldungAnzeigen(QStringLiteral("Text\r\nzwei"), a.art, a.schaltflaechen), a.buttons.first());

    ASSERT_EQ(presenter.messages().size(), 1);
    const ui::Message& m = presenter.messages().first();
    EXPECT_EQ(m.caption, QStringLiteral("Tarvex"));
    EXPECT_EQ(m.text, QStringLiteral("Text\r\nzwei"));
    EXPECT_EQ(m.icon, a.icon);
    EXPECT_EQ(m.buttons, a.buttons);
    EXPECT_EQ(m.defaultButton, a.buttons.first());
    EXPECT_EQ(m.escapeButton, a.escape);
}

const QList<Button> JN{Button::Ja, Button::Nein};
const QList<Button> JNA{Button::Ja, Button::Nein, Button::Abbrechen};
const QList<Button> OA{Button::Ok, Button::Abbrechen};
const QList<Button> O{Button::Ok};

INSTANTIATE_TEST_SUITE_P(
    Tabelle, MeldungAufbau,
    ::testing::Values(Aufbau{0, 3, Icon::Warning, JN, std::nullopt},
                      Aufbau{1, 11, Icon::Error, JNA, Button::Abbrechen},
                      Aufbau{2, 4, Icon::Information, O, Button::Ok},
                      Aufbau{3, 0, Icon::Question, O, Button::Ok},
                      Aufbau{4, 12, Icon::None, OA, Button::Abbrechen},
                      Aufbau{-1, 1, Icon::None, O, Button::Ok},          // Ja alone
                      Aufbau{0, 2, Icon::Warning, O, Button::Ok},        // Nein alone
                      Aufbau{0, 8, Icon::Warning, O, Button::Ok},        // Abbrechen alone
                      Aufbau{0, 7, Icon::Warning, JN, std::nullopt},     // Ja, Nein and OK
                      Aufbau{0, 15, Icon::Warning, JNA, Button::Abbrechen},
                      Aufbau{0, 13, Icon::Warning, OA, Button::Abbrechen}, // Ja, OK, Abbrechen
                      Aufbau{0, 9, Icon::Warning, O, Button::Ok}));        // Ja and Abbrechen

TEST(MeldungAnzeigen, CallersMayGiveTheirOwnCaption)
{
    ui::TestPresenter presenter;
    presenter.answer(Button::Abbrechen);
    EXPECT_EQ(MeldungAnzeigen(QStringLiteral("Diskette einlegen"), 3, 12, QStringLiteral("Rücksicherung")),
              Button::Abbrechen);
    EXPECT_EQ(presenter.messages().first().caption, QStringLiteral("Rücksicherung"));
}

// The real box on the screen: what it shows, and what keys and clicks answer.

QStringList buttonTexts(QMessageBox& box)
{
    QList<QAbstractButton*> buttons = box.buttons();
    std::sort(buttons.begin(), buttons.end(), [&box](QAbstractButton* a, QAbstractButton* b) {
        return a->mapTo(&box, QPoint()).x() < b->mapTo(&box, QPoint()).x();
    });
    QStringList texts;
    for (QAbstractButton* b : buttons)
        texts << b->text();
    return texts;
}

QAbstractButton* buttonWithText(QMessageBox& box, const QString& text)
{
    for (QAbstractButton* b : box.buttons())
        if (b->text() == text)
            return b;
    return nullptr;
}

std::function<void(QMessageBox&)> key(Qt::Key k)
{
    return [k](QMessageBox& box) { QTest::keyClick(&box, k); };
}

std::function<void(QMessageBox&)> click(const char* text)
{
    return [text](QMessageBox& box) {
        QAbstractButton* b = buttonWithText(box, QString::fromUtf8(text));
        ASSERT_NE(b, nullptr) << text;
        QTest::mouseClick(b, Qt::LeftButton);
    };
}

// Escape and the close box leave the box open; then the button is clicked.
std::function<void(QMessageBox&)> escapeIgnoredThenClick(const char* text)
{
    return [text](QMessageBox& box) {
        QTest::keyClick(&box, Qt::Key_Escape);
        box.close();
        EXPECT_TRUE(box.isVisible()) << "Escape closed a Ja/Nein box";
        click(text)(box);
    };
}

struct Bedienung
{
    const char* name;
    int art;
    int schaltflaechen;
    QMessageBox::Icon icon;
    QStringList texts;
    std::function<void(QMessageBox&)> act;
    int code;
};

void PrintTo(const Bedienung& b, std::ostream* os)
{
    *os << b.name;
}

// Real boxes, shown by the presenter of the programs.
class EchteMeldung : public ::testing::TestWithParam<Bedienung>
{
protected:
    void SetUp() override { ui::Presenter::setCurrent(&fenster); }
    void TearDown() override { ui::Presenter::setCurrent(nullptr); }

    ui::WidgetPresenter fenster;
};

TEST_P(EchteMeldung, ShowsGermanButtonsAndAnswersTheSystemCode)
{
    const Bedienung& b = GetParam();
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList texts;
    QString caption;
    bool closable = true;
    onModalBox([&](QMessageBox& box) {
        icon = box.icon();
        texts = buttonTexts(box);
        caption = box.windowTitle();
        closable = box.windowFlags().testFlag(Qt::WindowCloseButtonHint);
        b.act(box);
    });

    const Button answer = MeldungAnzeigen(QStringLiteral("Soll diese Datei überschrieben werden?"), b.art,
                                          b.schaltflaechen);

    EXPECT_EQ(static_cast<int>(answer), b.code);
    EXPECT_EQ(icon, b.icon);
    EXPECT_EQ(texts, b.texts);
    EXPECT_EQ(caption, QStringLiteral("Tarvex"));
    EXPECT_EQ(closable, b.texts != QStringList({"&Ja", "&Nein"}));
}

const QStringList tJN{"&Ja", "&Nein"};
const QStringList tJNA{"&Ja", "&Nein", "Abbrechen"};
const QStringList tOA{"OK", "Abbrechen"};
const QStringList tO{"OK"};

INSTANTIATE_TEST_SUITE_P(
    Tabelle, EchteMeldung,
    ::testing::Values(
        Bedienung{"WarnungJaNeinReturn", 0, 3, QMessageBox::Warning, tJN, key(Qt::Key_Return), 6},
        Bedienung{"WarnungJaNeinNein", 0, 3, QMessageBox::Warning, tJN, click("&Nein"), 7},
        Bedienung{"JaNeinIgnoriertEscape", 3, 3, QMessageBox::Question, tJN, escapeIgnoredThenClick("&Nein"), 7},
        Bedienung{"InformationOkEscape", 2, 4, QMessageBox::Information, tO, key(Qt::Key_Escape), 1},
        Bedienung{"FehlerOhneKnopfbitsOk", 1, 0, QMessageBox::Critical, tO, key(Qt::Key_Return), 1},
        Bedienung{"OkAbbrechenEscape", 3, 12, QMessageBox::Question, tOA, key(Qt::Key_Escape), 2},
        Bedienung{"OkAbbrechenReturn", 3, 12, QMessageBox::Question, tOA, key(Qt::Key_Return), 1},
        Bedienung{"JaNeinAbbrechenEscape", 3, 11, QMessageBox::Question, tJNA, key(Qt::Key_Escape), 2},
        Bedienung{"JaNeinAbbrechenJa", 3, 11, QMessageBox::Question, tJNA, click("&Ja"), 6},
        Bedienung{"OhneSymbol", 9, 4, QMessageBox::NoIcon, tO, click("OK"), 1}),
    [](const ::testing::TestParamInfo<Bedienung>& info) { return std::string(info.param.name); });

TEST(MessageBoxWindow, ShowsTextAsPlainTextWithLineBreaks)
{
    ui::Message m;
    m.text = QStringLiteral("<b>Datei</b> \"a<b>.zip\"\r\nzweite Zeile");
    m.buttons = {Button::Ok};
    ui::MessageBoxWindow box(m);
    EXPECT_EQ(box.textFormat(), Qt::PlainText);
    EXPECT_EQ(box.text(), QStringLiteral("<b>Datei</b> \"a<b>.zip\"\nzweite Zeile"));
}

} // namespace
