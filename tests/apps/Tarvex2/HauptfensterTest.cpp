// The main window of Tarvex2 with every subsystem's screens.
#include "apps/Tarvex2/Hauptfenster.h"

#include "frame/Frm_BasisAU.h"
#include "frame/Frm_Startseite.h"
#include "frame/HauptfensterTestUmgebung.h"
#include "support/Berichtsvorlagen.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QToolBar>

namespace {

class ProgrammfensterTest : public HauptfensterTest
{
protected:
    std::unique_ptr<TFo_Tarvex> fensterErstellen() override { return Hauptfenster(*dm); }

    // Every button of the visible toolbar that the settings show is on it, none in an overflow menu.
    void toolbarGanz() const
    {
        QToolBar* leiste = fenster->SichtbareToolbar();
        ASSERT_NE(leiste, nullptr);
        for (QAction* aktion : leiste->actions()) {
            if (aktion->isVisible() && !aktion->isSeparator() && !aktion->objectName().isEmpty()) {
                EXPECT_TRUE(leiste->widgetForAction(aktion)->isVisible())
                    << aktion->objectName().toStdString() << " is cut off " << leiste->objectName().toStdString();
            }
        }
    }
};

} // namespace

// The window has one size (800 x 600 at 96 dpi on a screen wider than that, else the whole screen) and keeps
// it whichever screen is docked; a screen that needs more room scrolls inside it instead of being squeezed.
TEST_F(ProgrammfensterTest, KeepsItsSizeWithEveryScreen)
{
    const QScreen* bildschirm = fenster->screen();
    const QSize groesse = fenster->size();
    if (bildschirm->availableGeometry().width() > 800 && bildschirm->logicalDotsPerInch() == 96) {
        EXPECT_EQ(groesse, QSize(800, 600));
        EXPECT_EQ(fenster->minimumSize(), groesse);
        EXPECT_EQ(fenster->maximumSize(), groesse);
    }
    EXPECT_GE(fenster->Startseite->width(), fenster->Startseite->minimumSizeHint().width());
    EXPECT_GE(fenster->Startseite->height(), fenster->Startseite->minimumSizeHint().height());
    toolbarGanz();
    // The statistics screen loads its template once its timer runs, on a busy machine before it closes.
    BerichtsvorlagenKopieren(programm.path(), {"Maengelstatistik.rtm"});

    auto* startleiste = fenster->findChild<QToolBar*>(QStringLiteral("Bar_Fo_Startseite"));
    for (QAction* knopf : startleiste->actions()) {
        const QString name = knopf->objectName();
        if (name.isEmpty() || knopf->isSeparator() || name == u"Beenden" || name == u"But_Hilfe")
            continue;
        SCOPED_TRACE(name.toStdString());
        // The deviations screen opens only while deviations are open; its size matters all the same.
        knopf->setEnabled(true);
        knopf->trigger();
        QCoreApplication::processEvents();
        TFo_BasisAU* maske = fenster->AktuelleMaske;
        ASSERT_NE(maske, nullptr);
        EXPECT_EQ(fenster->size(), groesse);
        EXPECT_GE(maske->width(), maske->minimumSizeHint().width());
        EXPECT_GE(maske->height(), maske->minimumSizeHint().height());
        toolbarGanz();
        fenster->Schaltflaeche(QStringLiteral("But_Schliessen"))->trigger();
        // The closed screen goes as the event loop would remove it, before the next one opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(fenster->AktuelleMaske, nullptr);
        EXPECT_EQ(fenster->size(), groesse);
    }
}
