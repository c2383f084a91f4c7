#pragma once

#include "frame/HauptfensterTestUmgebung.h"
#include "platform/db/Query.h"
#include "records/Frm_Buchungsdialog.h"
#include "records/Frm_Pruefplaketten.h"
#include "records/Masken.h"
#include "records/Nummernauswahlfeld.h"
#include "records/Nummerneingabefeld.h"

#include <QMenu>
#include <QTimer>

#include <functional>

// The main window with what the records subsystem registers; the stock screen and its booking dialogs are
// driven through the toolbar and its drop-down menus. "Today" is 10.03.2026.
class BestandsfensterTest : public HauptfensterTest
{
protected:
    using Dialoghandlung = std::function<void(TFo_Buchungsdialog&)>;

    void SetUp() override
    {
        HauptfensterTest::SetUp();
        records::MaskenRegistrieren(*fenster, *dm);
    }

    TFo_Pruefplaketten* oeffnen()
    {
        klicken("Plaketten");
        auto* maske = qobject_cast<TFo_Pruefplaketten*>(fenster->AktuelleMaske.data());
        EXPECT_NE(maske, nullptr);
        return maske;
    }

    // Opens the drop-down menu of the toolbar button and clicks the entry, as the user does; `imDialog`
    // drives the dialog that opens and must close it; `antworten` answer the boxes it shows, in order.
    void buchen(const char* menueknopf, const char* eintrag, Dialoghandlung imDialog,
                const QList<ui::Button>& antworten = {})
    {
        presenter.onDialog([imDialog](QDialog& dialog) {
            auto* buchung = qobject_cast<TFo_Buchungsdialog*>(&dialog);
            ASSERT_NE(buchung, nullptr);
            // The closing drop-down menu hands the activation back to the main window first.
            QCoreApplication::processEvents();
            buchung->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(buchung));
            imDialog(*buchung);
        });
        for (ui::Button antwort : antworten)
            presenter.answer(antwort);
        menueWaehlen(menueknopf, eintrag);
    }

    // Clicks an entry of a drop-down menu; a disabled entry does nothing and the menu closes again.
    void menueWaehlen(const char* menueknopf, const char* eintrag)
    {
        QToolBar* leiste = fenster->SichtbareToolbar();
        ASSERT_NE(leiste, nullptr);
        QMenu* menue = knopf(menueknopf)->menu();
        ASSERT_NE(menue, nullptr);
        QAction* aktion = knopf(eintrag);
        ASSERT_TRUE(menue->actions().contains(aktion)) << eintrag;
        QTimer::singleShot(0, menue, [menue, aktion] {
            QTest::mouseClick(menue, Qt::LeftButton, {}, menue->actionGeometry(aktion).center());
            if (menue->isVisible())
                menue->close();
        });
        klicken(menueknopf);
    }

    // Replaces the text of an editor by typing.
    static void tippen(QWidget* feld, const QString& text)
    {
        feld->setFocus();
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(feld, Qt::Key_Delete);
        QTest::keyClicks(feld, text);
    }

    static void klick(QAbstractButton* knopf)
    {
        ASSERT_TRUE(knopf->isEnabled()) << knopf->objectName().toStdString();
        QTest::mouseClick(knopf, Qt::LeftButton);
    }

    // Count, date and reason as the user fills them in.
    static void ausfuellen(TFo_Buchungsdialog& d, int anzahl, const QString& datum, const QString& grund = {})
    {
        if (d.E_Anzahl->isEnabled())
            tippen(d.E_Anzahl, QString::number(anzahl));
        tippen(d.E_Datum, datum);
        if (!grund.isEmpty())
            d.CB_Grund->setCurrentText(grund);
    }

    int zahl(const QString& sql) const
    {
        db::Query q(dm->AUDaten, sql);
        q.Open();
        return q.Fields(0).AsInteger();
    }

    int zeilen() const { return zahl(QStringLiteral("SELECT COUNT(*) FROM AUPlaketten")); }

    // A numbered seal taken in earlier; answers its id.
    int siegelNummer(const QString& hersteller, int nummer, const QString& koppeltyp = {})
    {
        db::Query q(dm->AUDaten, QStringLiteral("INSERT INTO AUSiegelNummern (typ, hersteller, nummer, "
                                                "id_auplaketten_zugang, Art, koppeltyp) VALUES ('RS', :h, :n, 1, 'ZU', :k)"));
        q.ParamByName(QStringLiteral("h")).SetValue(hersteller);
        q.ParamByName(QStringLiteral("n")).SetValue(nummer);
        q.ParamByName(QStringLiteral("k")).SetValue(koppeltyp.isEmpty() ? QVariant() : QVariant(koppeltyp));
        q.ExecSQL();
        return zahl(QStringLiteral("SELECT MAX(id) FROM AUSiegelNummern"));
    }

    // Marks rows of a list as the user does: a click, then Ctrl+clicks.
    static void markieren(ui::DbGrid* liste, const QList<int>& zeilen)
    {
        bool erste = true;
        for (int zeile : zeilen) {
            const QRect feld = liste->visualRect(liste->model()->index(zeile, 0));
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, erste ? Qt::NoModifier : Qt::ControlModifier,
                              feld.center());
            erste = false;
        }
    }

    static QStringList texte(ui::DbGrid* liste)
    {
        QStringList t;
        for (int zeile = 0; zeile < liste->model()->rowCount(); ++zeile)
            t << liste->model()->index(zeile, 0).data().toString();
        return t;
    }
};
