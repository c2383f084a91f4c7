/*
 * Checks the rich text message box: which links open, that its text cannot be selected, that long
 * text fits beside the symbol, and that OK closes it with Accepted. The fixture's presenter
 * records opened links and drives the modal box, while klickAuf turns visible text into a mouse
 * click. The tests fill the box with MeldungSetzen, show it and wait until it is exposed before
 * they use text positions, because these depend on the finished layout.
 */
#include "frame/TQorREMessageBox.h"

#include "platform/ui/TestPresenter.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

namespace {

class RichText : public ::testing::Test
{
protected:
    // Clicks the middle of the first occurrence of the text in the editor.
    static void klickAuf(QTextBrowser& re, const QString& text)
    {
        QTextCursor c = re.document()->find(text);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_FALSE(c.isNull()) << text.toStdString();
        QTextCursor mitte(re.document());
        // A match from position 10 to 23 gives 16, well inside the link and away from its edges.
        mitte.setPosition((c.selectionStart() + c.selectionEnd()) / 2);
        const QPoint p = re.cursorRect(mitte).center();
        QTest::mouseClick(re.viewport(), Qt::LeftButton, {}, p);
    }

    // Made anew for each test, so the list of opened files starts empty.
    ui::TestPresenter presenter;
};

TEST_F(RichText, LinksOpenOnClickButTextCannotBeSelected)
{
    TQorREMessageBox box;
    box.MeldungSetzen(QStringLiteral("<p>Datensicherung erfolgreich.</p>"
                                     "<p><a href=\"https://example.de/hilfe\">Hilfe im Netz</a> "
                                     "<a href=\"file:///etc/passwd\">Datei</a> "
                                     "oder www.example.de/service lesen.</p>"),
                      ui::Icon::Information);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    auto* re = box.findChild<QTextBrowser*>(QStringLiteral("RE"));

    klickAuf(*re, QStringLiteral("Hilfe im Netz"));
    klickAuf(*re, QStringLiteral("Datei"));
    klickAuf(*re, QStringLiteral("www.example.de/service"));
    EXPECT_EQ(presenter.openedFiles(),
              (QStringList{QStringLiteral("https://example.de/hilfe"), QStringLiteral("http://www.example.de/service")}));

    QTextCursor text = re->document()->find(QStringLiteral("Datensicherung"));
    QTextCursor anfang(re->document());
    const QPoint von = re->cursorRect(anfang).center();
    anfang.setPosition(text.selectionEnd());
    const QPoint bis = re->cursorRect(anfang).center();
    // Dragging from the start of the text to the end of the word, and then the double click, would
    // each select text in an ordinary text browser.
    QTest::mousePress(re->viewport(), Qt::LeftButton, {}, von);
    QTest::mouseMove(re->viewport(), bis);
    QTest::mouseRelease(re->viewport(), Qt::LeftButton, {}, bis);
    QTest::mouseDClick(re->viewport(), Qt::LeftButton, {}, von);
    EXPECT_FALSE(re->textCursor().hasSelection());
}

TEST_F(RichText, SymbolIsShownOrHiddenAndTheWholeTextFitsBesideIt)
{
    const QString lang = QStringLiteral("Wir empfehlen die Datensicherung nicht auf dem selben lokalen "
                                        "Datenträger vorzunehmen auf dem Tarvex installiert ist. ");
    for (ui::Icon symbol : {ui::Icon::Information, ui::Icon::Warning, ui::Icon::None}) {
        TQorREMessageBox box;
        box.MeldungSetzen(QStringLiteral("<p style=\"color:red\">%1</p>").arg(lang), symbol);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        const bool mitSymbol = symbol != ui::Icon::None;
        EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("ImageIcon"))->isVisible(), mitSymbol);
        EXPECT_EQ(box.findChild<QWidget*>(QStringLiteral("Panel22"))->isVisible(), mitSymbol);

        auto* re = box.findChild<QTextBrowser*>(QStringLiteral("RE"));
        const QTextCursor ende = re->document()->find(QStringLiteral("installiert ist."));
        QTextCursor c(re->document());
        c.setPosition(ende.selectionEnd());
        EXPECT_LE(re->cursorRect(c).right(), re->viewport()->width()) << "the line is cut off";

        auto* ok = box.findChild<QPushButton*>(QStringLiteral("But_OK"));
        EXPECT_EQ(ok->text(), QStringLiteral("&OK"));
        // The button's middle is mapped to the box's coordinates; one pixel of tolerance covers
        // the integer halves, as 401 / 2 gives 200.
        const int mitte = ok->mapTo(&box, QPoint(ok->width() / 2, 0)).x();
        EXPECT_NEAR(mitte, box.width() / 2, 1);
    }
}

TEST_F(RichText, IsShownModallyThroughThePresenterAndClosedWithOk)
{
    // Has to be queued before exec, which returns only when the box is closed.
    presenter.onDialog([](QDialog& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("But_OK")), Qt::LeftButton);
    });
    TQorREMessageBox box;
    box.setWindowTitle(QStringLiteral("Tarvex"));
    box.MeldungSetzen(QStringLiteral("Datensicherung erfolgreich."), ui::Icon::Information);
    EXPECT_EQ(ui::Presenter::current().exec(box), QDialog::Accepted);
}

} // namespace

