#include "platform/core/Presenter.h"
#include "platform/ui/MessageBoxWindow.h"
#include "platform/ui/ScreenFitting.h"
#include "support/AufBildschirm.h"
#include "support/Erreichbarkeit.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

class Bildschirmanpassung : public ::testing::Test
{
protected:
    void SetUp() override { ui::fitWindowsToScreen(); }
};

// A dialog of fields, one a row, and its buttons in a row below them.
struct Felderdialog
{
    explicit Felderdialog(int zeilen)
    {
        dialog.setObjectName(QStringLiteral("Dlg_Felder"));
        auto* layout = new QVBoxLayout(&dialog);
        auto* felder = new QFormLayout;
        for (int i = 0; i < zeilen; ++i) {
            auto* feld = new QLineEdit(&dialog);
            feld->setObjectName(QStringLiteral("E_%1").arg(i));
            felder->addRow(QStringLiteral("Feld %1:").arg(i), feld);
        }
        layout->addLayout(felder);
        auto* knoepfe = new QHBoxLayout;
        knoepfe->addStretch(1);
        for (const char* name : {"But_Ok", "But_Abbrechen"}) {
            auto* knopf = new QPushButton(QString::fromLatin1(name).mid(4), &dialog);
            knopf->setObjectName(QLatin1String(name));
            knoepfe->addWidget(knopf);
        }
        layout->addLayout(knoepfe);
    }

    QLineEdit* feld(int i) const { return dialog.findChild<QLineEdit*>(QStringLiteral("E_%1").arg(i)); }

    QDialog dialog;
};

// As many rows as fill the screen's height twice.
int zeilenFuerZweiBildschirme()
{
    QLineEdit probe;
    return 2 * QGuiApplication::primaryScreen()->availableGeometry().height() / probe.sizeHint().height();
}

bool imBildlauf(const QWidget& teil)
{
    for (const QWidget* w = teil.parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(w))
            return true;
    }
    return false;
}

// Shown whole in the window as it is, without scrolling.
bool ganzImFenster(const QWidget& teil)
{
    return teil.isVisible() && teil.window()->rect().contains(QRect(teil.mapTo(teil.window(), QPoint(0, 0)), teil.size()));
}

void zeigen(QWidget& fenster)
{
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    QCoreApplication::processEvents();
}

void passtAufDenBildschirm(const QWidget& fenster)
{
    const QString heraus = FensterRagtHeraus(fenster);
    EXPECT_TRUE(heraus.isEmpty()) << heraus.toStdString();
    const QStringList unerreichbar = UnerreichbareBedienelemente(fenster);
    EXPECT_TRUE(unerreichbar.isEmpty()) << unerreichbar.join(QLatin1Char('\n')).toStdString();
}

} // namespace

// The fields scroll within the screen's free area; the buttons stay below them, in view; every field keeps its
// designer name.
TEST_F(Bildschirmanpassung, ADialogTallerThanTheScreenScrollsItsFieldsAndKeepsItsButtonsInView)
{
    const int zeilen = zeilenFuerZweiBildschirme();
    Felderdialog d(zeilen);
    const int breite = d.dialog.sizeHint().width();
    zeigen(d.dialog);

    passtAufDenBildschirm(d.dialog);
    for (const char* name : {"But_Ok", "But_Abbrechen"}) {
        const auto* knopf = d.dialog.findChild<QPushButton*>(QLatin1String(name));
        ASSERT_TRUE(knopf) << name;
        EXPECT_FALSE(imBildlauf(*knopf)) << name;
        EXPECT_TRUE(ganzImFenster(*knopf)) << name;
    }
    for (int i = 0; i < zeilen; ++i) {
        ASSERT_TRUE(d.feld(i)) << i;
        EXPECT_TRUE(imBildlauf(*d.feld(i))) << i;
    }
    EXPECT_TRUE(ganzImFenster(*d.feld(0))) << "it opens at its top";
    EXPECT_GE(d.dialog.width(), breite) << "the fields keep their width beside the scroll bar";
}

// A dialog that keeps the size of its contents (and grows with them) is fitted again when it grows beyond the
// screen while shown.
TEST_F(Bildschirmanpassung, ADialogThatGrowsWhileShownIsFittedAgain)
{
    const int zeilen = zeilenFuerZweiBildschirme();
    Felderdialog d(zeilen);
    d.dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
    for (int i = 3; i < zeilen; ++i)
        d.feld(i)->hide();
    zeigen(d.dialog);
    passtAufDenBildschirm(d.dialog);

    for (int i = 3; i < zeilen; ++i)
        d.feld(i)->show();
    EXPECT_TRUE(QTest::qWaitFor([&d] { return d.dialog.height() > 0 && imBildlauf(*d.feld(0)); }, 30000));
    QCoreApplication::processEvents();
    passtAufDenBildschirm(d.dialog);
    EXPECT_TRUE(ganzImFenster(*d.dialog.findChild<QPushButton*>(QStringLiteral("But_Ok"))));
}

// A window that the program sizes larger than the screen, but that needs less, takes the free area as it is.
TEST_F(Bildschirmanpassung, AWindowSizedLargerThanTheScreenTakesTheFreeArea)
{
    QWidget fenster;
    auto* layout = new QVBoxLayout(&fenster);
    auto* text = new QPlainTextEdit(&fenster);
    text->setObjectName(QStringLiteral("cxMemo1"));
    layout->addWidget(text);
    fenster.resize(3000, 2000);
    zeigen(fenster);

    passtAufDenBildschirm(fenster);
    EXPECT_FALSE(imBildlauf(*text)) << "nothing to scroll";
    const QSize raum = ui::roomOnScreen(fenster);
    EXPECT_EQ(fenster.size(), raum) << "it takes the whole free area";
}

// A dialog that fits, a text that breaks into lines among its fields, stays as it is.
TEST_F(Bildschirmanpassung, ADialogThatFitsStaysAsItIs)
{
    Felderdialog d(4);
    auto* hinweis = new QLabel(QStringLiteral("Bitte füllen Sie alle Felder aus. ").repeated(12), &d.dialog);
    hinweis->setWordWrap(true);
    static_cast<QVBoxLayout*>(d.dialog.layout())->insertWidget(0, hinweis);
    d.dialog.adjustSize();
    const QSize groesse = d.dialog.size();
    zeigen(d.dialog);

    EXPECT_EQ(d.dialog.size(), groesse);
    EXPECT_FALSE(imBildlauf(*d.feld(0)));
    passtAufDenBildschirm(d.dialog);
}

// A message longer than the screen is high: its text scrolls, whole, in the box, and its buttons stay in view.
TEST_F(Bildschirmanpassung, ALongMessageScrollsItsTextAndKeepsItsButtonsInView)
{
    QStringList zeilen{QStringLiteral("Diese Dateien sind noch geöffnet:")};
    for (int i = 1; i <= 120; ++i)
        zeilen << QStringLiteral("Dokumente/Prüfgeräte/Kalibrierschein-Abgasmessgerät-%1.pdf").arg(i);
    zeilen << QStringLiteral("Trotzdem fortfahren?");
    ui::Message meldung;
    meldung.caption = QStringLiteral("Tarvex");
    meldung.text = zeilen.join(QStringLiteral("\r\n"));
    meldung.icon = ui::Icon::Question;
    meldung.buttons = {ui::Button::Ja, ui::Button::Nein};
    meldung.defaultButton = ui::Button::Nein;
    ui::MessageBoxWindow box(meldung);
    zeigen(box);

    passtAufDenBildschirm(box);
    ASSERT_EQ(box.buttons().size(), 2);
    for (const QAbstractButton* knopf : box.buttons()) {
        EXPECT_FALSE(imBildlauf(*knopf)) << knopf->text().toStdString();
        EXPECT_TRUE(ganzImFenster(*knopf)) << knopf->text().toStdString();
    }
    const auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), zeilen.join(QLatin1Char('\n')));
    ASSERT_TRUE(imBildlauf(*text));
    const auto* bereich = qobject_cast<const QAbstractScrollArea*>(text->parentWidget()->parentWidget());
    ASSERT_TRUE(bereich);
    EXPECT_GE(text->height(), 120 * text->fontMetrics().lineSpacing()) << "every line of the text is there";
    EXPECT_EQ(bereich->verticalScrollBar()->maximum(), text->height() - bereich->viewport()->height())
        << "the scroll bar reaches the last line";
    EXPECT_LE(text->width(), bereich->viewport()->width()) << "no line reaches beyond the box";
}

// The tests above on the small screens of the workshops, each in a process of its own: 800 x 600 with a taskbar
// and a title bar at 96 and 120 dots per inch, and as a desktop set to 120 dpi scales it.
class BildschirmanpassungAufBildschirmen : public ::testing::TestWithParam<std::tuple<int, int>>
{
};

TEST_P(BildschirmanpassungAufBildschirmen, EveryWindowFits)
{
    const auto [dpi, basisDpi] = GetParam();
    const Bildschirmlauf lauf =
        AufBildschirmLaufen(QSize(800, 555), dpi, QStringLiteral("Bildschirmanpassung.*"), basisDpi);
    EXPECT_EQ(lauf.exitCode, 0) << lauf.ausgabe.toStdString();
    EXPECT_TRUE(lauf.ausgabe.contains(QStringLiteral("[  PASSED  ] 5 tests"))) << lauf.ausgabe.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Werkstaetten, BildschirmanpassungAufBildschirmen,
                         ::testing::Values(std::tuple(96, 0), std::tuple(120, 0), std::tuple(120, 96)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return std::to_string(std::get<0>(info.param)) + "dpi"
                                    + (std::get<1>(info.param) ? "_skaliert" : "");
                         });
