#pragma once

#include "frame/Data.h"
#include "frame/Frm_Betriebsarten.h"
#include "frame/Frm_MainContainer.h"
#include "frame/Masken.h"
#include "frame/core/Einstellungen.h"
#include "platform/core/Clock.h"
#include "platform/ui/TestPresenter.h"
#include "DataTestProgramm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>

// A fresh data folder with its data module and the main window, shown and active, with what the frame
// registers (the company screen among it).
class HauptfensterTest : public ::testing::Test
{
protected:
    DataTestProgramm programm;
    ui::TestPresenter presenter; // every box a test does not answer fails it
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TFo_Tarvex> fenster;

    void SetUp() override
    {
        Clock::setzeFest(QDateTime(QDate(2026, 3, 10), QTime(8, 0)));
        vorbereiten();
        starten();
    }
    // The data module and the main window on the program folder, as the program starts.
    void starten()
    {
        dm = std::make_unique<TDM>(programm.path());
        dm->DataModuleCreate();
        DM = dm.get();
        fenster = fensterErstellen();
        fenster->show();
        fenster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    }
    void TearDown() override
    {
        fenster.reset();
        DM = nullptr;
        dm.reset();
        Clock::zuruecksetzen();
        Einstellungen() = GemeinsameEinstellungen();
    }
    // Runs before the data module is created (ini files, installation changes).
    virtual void vorbereiten() {}
    // The main window with what the frame registers.
    virtual std::unique_ptr<TFo_Tarvex> fensterErstellen()
    {
        auto neu = std::make_unique<TFo_Tarvex>(*dm);
        frame::MaskenRegistrieren(*neu, *dm);
        return neu;
    }

    QAction* knopf(const char* name) const { return fenster->Schaltflaeche(QLatin1String(name)); }

    // Clicks the button on the visible toolbar; fails when it is not there.
    void klicken(const char* name)
    {
        QToolBar* leiste = fenster->SichtbareToolbar();
        ASSERT_NE(leiste, nullptr);
        QAction* aktion = knopf(name);
        ASSERT_TRUE(leiste->actions().contains(aktion)) << name << " is not on " << leiste->objectName().toStdString();
        auto* schalter = qobject_cast<QToolButton*>(leiste->widgetForAction(aktion));
        QTest::mouseClick(schalter, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // A key as the user presses it: to the focused widget of the window.
    void taste(int key, Qt::KeyboardModifiers modifikatoren = Qt::NoModifier)
    {
        QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : fenster.get();
        QTest::keyClick(ziel, Qt::Key(key), modifikatoren);
        QCoreApplication::processEvents();
    }

    // Replaces the text of an editor as the user types it, then leaves the editor.
    void eintippen(QWidget* editor, const QString& text)
    {
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    // A click on a check box's own box (the widget may be wider than its text).
    static void klickenAuf(QAbstractButton* box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QCoreApplication::processEvents();
    }

    // The toolbar's buttons by name: "|" between groups, "*" for the space that pushes help to the right.
    QString toolbarInhalt(const QString& name) const
    {
        auto* leiste = fenster->findChild<QToolBar*>(name);
        if (!leiste)
            return QStringLiteral("(none)");
        QStringList inhalt;
        for (QAction* aktion : leiste->actions())
            inhalt << (aktion->isSeparator()              ? QStringLiteral("|")
                       : aktion->objectName().isEmpty() ? QStringLiteral("*")
                                                        : aktion->objectName());
        return inhalt.join(u' ').replace(QStringLiteral(" | "), QStringLiteral("|"));
    }

    QString sichtbareToolbar() const
    {
        QToolBar* leiste = fenster->SichtbareToolbar();
        return leiste ? leiste->objectName() : QString();
    }

    int sichtbareToolbars() const
    {
        int anzahl = 0;
        for (QToolBar* leiste : fenster->findChildren<QToolBar*>())
            anzahl += leiste->isHidden() ? 0 : 1;
        return anzahl;
    }

    TFo_Betriebsarten* firmenmaske() const { return qobject_cast<TFo_Betriebsarten*>(fenster->AktuelleMaske.data()); }

    QString firmenfeld(const char* feld) const
    {
        db::Table firma(dm->AUDaten, QStringLiteral("Firma"));
        firma.Open();
        return firma.FieldByName(QLatin1String(feld)).AsString();
    }
};
