/*
 * Checks the base dialog TDlg_Basis_AU on its own and through a small derived dialog with its own
 * help context, visible Abbrechen button and text. Child widgets are fetched by object name, so
 * those names are part of what is checked. In the modal test each queued handler drives one
 * dialog, in the order of the exec calls. The help handler and the main window are global to the
 * process and point at locals of a test, so the tests reset them at their end.
 */
#include "frame/TDlg_Basis_AU.h"

#include "frame/AUZeichen.h"

#include "platform/ui/Help.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/TestPresenter.h"
#include "platform/ui/Window.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A dialog derived as the upgrade and e-mail dialogs derive: shows Abbrechen, sets texts on show.
class Abgeleitet : public TDlg_Basis_AU
{
public:
    Abgeleitet()
    {
        setHelpContext(710);
        But_Abbruch->show();
    }
    // Records whether cxMemo1 already refused focus when the base FormShow returned, which shows
    // the order of the two steps.
    bool basisVorher = false;

protected:
    void FormShow() override
    {
        TDlg_Basis_AU::FormShow();
        basisVorher = cxMemo1->focusPolicy() == Qt::NoFocus;
        cxMemo1->setPlainText(QStringLiteral("Aus Sicherheitsgründen muss zuerst eine Datensicherung erstellt werden."));
    }
};

// Searches all descendants; a child with the right name but another type also gives nullptr.
template <typename T>
T* teil(QWidget& dialog, const char* name)
{
    return dialog.findChild<T*>(QLatin1String(name));
}

TEST(TDlg_Basis_AU, HasTheDesignedComponents)
{
    TDlg_Basis_AU dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tarvex"));
    EXPECT_EQ(dialog.HelpContext(), 731);
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));

    const struct
    {
        const char* name;
        const char* text;
    } knoepfe[] = {{"But_Ok", "Ok"}, {"But_Abbruch", "Abbrechen"}, {"But_Hilfe", "Hilfe"}};
    for (const auto& k : knoepfe) {
        auto* b = teil<QPushButton>(dialog, k.name);
        // Stops here on a missing button, before it is dereferenced.
        ASSERT_NE(b, nullptr) << k.name;
        EXPECT_EQ(b->text(), QString::fromUtf8(k.text));
    }
    EXPECT_TRUE(teil<QPushButton>(dialog, "But_Ok")->isDefault());
    // Asks isHidden because isVisible is false for every child of a dialog that was not shown.
    EXPECT_TRUE(teil<QPushButton>(dialog, "But_Abbruch")->isHidden());
    EXPECT_EQ(teil<QLabel>(dialog, "Label2")->text(), QStringLiteral("Info"));
    EXPECT_TRUE(teil<QPlainTextEdit>(dialog, "cxMemo1")->isReadOnly());
    EXPECT_TRUE(teil<QLabel>(dialog, "Label4")->wordWrap());
    for (const char* name : {"Panel1", "Panel2", "Panel3", "Panel4", "Panel5", "Image1", "Label8", "cxHyperLinkEdit1"})
        EXPECT_NE(teil<QWidget>(dialog, name), nullptr) << name;
    EXPECT_EQ(teil<QWidget>(dialog, "Panel1")->width(), 116);
    EXPECT_EQ(teil<QWidget>(dialog, "Panel2")->height(), 48);
}

TEST(TDlg_Basis_AU, OkAcceptsAbbrechenRejectsAndHilfeOpensTheDialogsHelpContext)
{
    QList<int> hilfe;
    ui::setHelpHandler([&hilfe](int kontext) { hilfe << kontext; });

    ui::TestPresenter presenter;
    presenter.onDialog([](QDialog& d) {
        // Hilfe comes first because it must leave the dialog open; the second click closes it and
        // sets the result.
        QTest::mouseClick(teil<QPushButton>(d, "But_Hilfe"), Qt::LeftButton);
        QTest::mouseClick(teil<QPushButton>(d, "But_Ok"), Qt::LeftButton);
    });
    presenter.onDialog([](QDialog& d) {
        QTest::mouseClick(teil<QPushButton>(d, "But_Hilfe"), Qt::LeftButton);
        QTest::mouseClick(teil<QPushButton>(d, "But_Abbruch"), Qt::LeftButton);
    });

    TDlg_Basis_AU basis;
    EXPECT_EQ(ui::Presenter::current().exec(basis), QDialog::Accepted);
    Abgeleitet abgeleitet;
    EXPECT_EQ(ui::Presenter::current().exec(abgeleitet), QDialog::Rejected);
    EXPECT_EQ(hilfe, (QList<int>{731, 710}));

    // The handler holds a reference to the local list, so it has to go before the list does.
    ui::setHelpHandler({});
}

TEST(TDlg_Basis_AU, InformationTextTakesNoFocusNoClicksAndNoScrolling)
{
    // A main window within the screen (a dialog keeps within the screen's free area).
    QWidget haupt;
    haupt.setGeometry(0, 0, 760, 560);
    ui::setMainWindow(&haupt);

    Abgeleitet dialog;
    dialog.show();
    auto* memo = teil<QPlainTextEdit>(dialog, "cxMemo1");
    EXPECT_TRUE(dialog.basisVorher) << "derived FormShow runs after the base one";
    EXPECT_EQ(memo->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(memo->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(memo->toPlainText().isEmpty());

    const QSize size = dialog.frameGeometry().size();
    // The main window starts at 0,0, so centring is half the difference: a frame 400 wide would
    // sit at x = (760 - 400) / 2 = 180.
    EXPECT_EQ(dialog.frameGeometry().topLeft(), QPoint((760 - size.width()) / 2, (560 - size.height()) / 2));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "fixed border";

    ui::setMainWindow(nullptr);
}

// A dialog taller than the picture (the e-mail dialogs) shows the picture as it is, not stretched.
TEST(TDlg_Basis_AU, ATallerDialogDoesNotStretchThePicture)
{
    Abgeleitet dialog;
    dialog.setMinimumSize(560, 440);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* bild = teil<QLabel>(dialog, "Image1");
    // QImage compares unequal when the formats differ, so both pictures are converted to the same
    // one.
    const QImage soll = Dialogbild().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_GT(bild->height(), soll.height());
    const QImage ist = bild->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The picture is expected at the top and centred: in a label 40 pixels wider than the picture
    // the cut starts at x = 20.
    EXPECT_EQ(ist.copy((ist.width() - soll.width()) / 2, 0, soll.width(), soll.height()), soll);
}

} // namespace
