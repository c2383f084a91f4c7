#include "frame/DataAnwendungsereignisse.h"
#include "frame/TDlg_Basis_AU.h"
#include "platform/ui/Help.h"
#include "platform/ui/Window.h"
#include "support/HelpWindowShown.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace {

// Counts the keys that reach it.
class Tastenzaehler : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    int tasten = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        ++tasten;
        QLineEdit::keyPressEvent(e);
    }
};

class AnwendungsereignisseTest : public ::testing::Test
{
protected:
    TempProgramDir programm;
    std::unique_ptr<Anwendungsereignisse> ereignisse;

    void SetUp() override
    {
        for (const char* seite : {"index", "100", "130", "731"})
            programm.writeFile(QStringLiteral("Hilfe/%1.html").arg(QLatin1String(seite)),
                               QByteArray("<html><body>") + seite + "</body></html>");
        ereignisse = std::make_unique<Anwendungsereignisse>(programm.path());
    }

    void TearDown() override
    {
        ui::setMainWindow(nullptr);
        if (help::HelpWindow* w = openHelpWindow())
            w->close();
    }

    static QString seite() { return shownHelpPage(); }
    static void schliessen()
    {
        if (help::HelpWindow* w = openHelpWindow())
            w->hide();
    }
};

TEST_F(AnwendungsereignisseTest, MainWindowsHelpOnlyOnceWithin300ms)
{
    QWidget hauptfenster;
    ui::setMainWindow(&hauptfenster);
    ereignisse->ApplicationEvents1Help(100);
    EXPECT_EQ(seite(), QStringLiteral("100.html"));
    schliessen();
    ereignisse->ApplicationEvents1Help(100);
    EXPECT_EQ(seite(), QString()) << "the same press reaching the main window";

    ereignisse->ApplicationEvents1Help(130);
    EXPECT_EQ(seite(), QStringLiteral("130.html")) << "other contexts always";
    schliessen();
    QTest::qWait(320);
    ereignisse->ApplicationEvents1Help(100);
    EXPECT_EQ(seite(), QStringLiteral("100.html"));
}

TEST_F(AnwendungsereignisseTest, WithoutMainWindowEveryRequestOpens)
{
    ereignisse->ApplicationEvents1Help(100);
    schliessen();
    ereignisse->ApplicationEvents1Help(100);
    EXPECT_EQ(seite(), QStringLiteral("100.html"));
}

TEST_F(AnwendungsereignisseTest, HelpButtonsAndF1ReachTheHelp)
{
    TDlg_Basis_AU dialog;
    dialog.But_HilfeClick();
    EXPECT_EQ(seite(), QStringLiteral("731.html"));
    schliessen();

    QWidget maske;
    maske.setProperty("HelpContext", 130);
    auto* feld = new QLineEdit(&maske);
    maske.show();
    maske.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&maske));
    feld->setFocus();
    QTest::keyClick(feld, Qt::Key_F1);
    EXPECT_EQ(seite(), QStringLiteral("130.html"));
}

TEST_F(AnwendungsereignisseTest, CtrlTabIsSwallowedEverywhere)
{
    Tastenzaehler feld;
    const struct
    {
        Qt::Key taste;
        Qt::KeyboardModifiers mit;
        bool kommtAn;
    } faelle[] = {
        {Qt::Key_Tab, Qt::ControlModifier, false},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false},
        {Qt::Key_Tab, Qt::NoModifier, true},
        {Qt::Key_A, Qt::ControlModifier, true},
    };
    for (const auto& f : faelle) {
        feld.tasten = 0;
        QKeyEvent taste(QEvent::KeyPress, f.taste, f.mit);
        QApplication::sendEvent(&feld, &taste);
        EXPECT_EQ(feld.tasten, f.kommtAn ? 1 : 0) << f.taste;
    }
}

TEST_F(AnwendungsereignisseTest, HelpHandlerEndsWithIt)
{
    ereignisse.reset();
    ui::showHelp(731);
    EXPECT_EQ(openHelpWindow(), nullptr);
}

} // namespace
