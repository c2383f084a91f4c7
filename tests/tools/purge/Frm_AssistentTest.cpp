#include "PurgeUmgebung.h"

#include "platform/db/TableLocks.h"
#include "platform/ui/TestPresenter.h"
#include "tools/purge/Frm_Assistent.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <memory>

namespace {

// 1499 records before 2012 beside the record of 31.12.2011: 1500 to delete.
class AssistentTest : public PurgeTest
{
protected:
    AssistentTest()
        : PurgeTest(1499)
    {
    }

    void oeffnen()
    {
        assistent = std::make_unique<TFo_Assistent>(ordner.path());
        assistent->show();
    }

    void klicken(QPushButton* knopf)
    {
        ASSERT_TRUE(knopf->isVisible()) << knopf->objectName().toStdString();
        QTest::mouseClick(knopf, Qt::LeftButton);
    }

    QWidget* seite() const { return assistent->cxPageControl1->currentWidget(); }

    QString ergebnis() const
    {
        const QTextEdit* memo = assistent->cxMemo3;
        for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
            EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        return memo->toPlainText();
    }

    ui::TestPresenter presenter;
    std::unique_ptr<TFo_Assistent> assistent;
};

TEST_F(AssistentTest, TheTwoQuestionsAndNeinOnEitherDeleteNothing)
{
    oeffnen();
    EXPECT_EQ(assistent->windowTitle(), QStringLiteral("Tarvex - alte Prüfnachweise löschen"));
    EXPECT_EQ(assistent->findChild<QTabBar*>(), nullptr);
    EXPECT_EQ(seite(), assistent->cxTabSheet1);
    EXPECT_EQ(assistent->cxMemo1->toPlainText(),
              QStringLiteral("Sie sind verpflichtet die Prüfbescheinigungen und \nPrüfnachweise drei Jahre zu "
                             "archivieren.\n\nMit diesem Programm können Sie alle Prüfnachweise, die \nnicht mehr der "
                             "Archivierungspflicht unterliegen aus dem \nProgramm unwiderruflich löschen. \n\n"
                             "Möchten Sie alle Prüfnachweise vor dem 01.01.2012 löschen?"));
    EXPECT_FALSE(assistent->cxMemo1->isEnabled());
    klicken(assistent->cxButton2);
    EXPECT_FALSE(assistent->isVisible());

    oeffnen();
    klicken(assistent->cxButton1);
    EXPECT_EQ(seite(), assistent->cxTabSheet2);
    EXPECT_EQ(assistent->cxMemo2->toPlainText(),
              QStringLiteral("\n\n\n\nHaben Sie eine zusätzliche Datensicherung ausgeführt und \nden  Datenträger an "
                             "einem sicheren Ort aufbewahrt?"));
    klicken(assistent->cxButton4);
    EXPECT_EQ(seite(), assistent->cxTabSheet3);
    EXPECT_EQ(ergebnis(), QStringLiteral("\n\n\nEs wurden keine Prüfnachweise gelöscht."));
    klicken(assistent->cxButton7);
    EXPECT_FALSE(assistent->isVisible());

    EXPECT_EQ(pruefungen(), QStringLiteral("1 alt|1 neu|1 ohne Datum|1499 sehr alt"));
}

TEST_F(AssistentTest, JaDeletesTheOldRecordsAndASecondRunFindsNone)
{
    for (const char* erwartet : {"Es wurden 1500 Prüfnachweise gelöscht.", "Es wurden keine Prüfnachweise gelöscht."}) {
        oeffnen();
        klicken(assistent->cxButton1);
        klicken(assistent->cxButton3);
        EXPECT_EQ(seite(), assistent->cxTabSheet3);
        EXPECT_EQ(ergebnis(), QStringLiteral("\n\n\n") + QString::fromUtf8(erwartet));
        EXPECT_EQ(pruefungen(), QStringLiteral("1 neu|1 ohne Datum"));
        klicken(assistent->cxButton7);
        EXPECT_FALSE(assistent->isVisible());
    }
    EXPECT_EQ(buchungen(), buchungenVorher);
    EXPECT_EQ(abfrage(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

TEST_F(AssistentTest, AFailedDeletionShowsTheErrorAndStaysOnThePage)
{
    db::TableLocks anderesProgramm(ordner.datenPath(), QStringLiteral("AUPruefung"));
    anderesProgramm.acquireUse(true);
    oeffnen();
    klicken(assistent->cxButton1);
    presenter.answer([](const ui::Message& m) {
        EXPECT_EQ(m.caption, QStringLiteral("Delvaro"));
        EXPECT_EQ(m.icon, ui::Icon::Error);
        EXPECT_EQ(m.text, QStringLiteral("Die Tabelle AUPruefung wird von einem anderen Benutzer oder Programm exklusiv "
                                         "verwendet.\r\nBitte versuchen Sie es später noch einmal."));
        return ui::Button::Ok;
    });
    klicken(assistent->cxButton3);
    EXPECT_EQ(seite(), assistent->cxTabSheet2);
    EXPECT_EQ(pruefungen(), QStringLiteral("1 alt|1 neu|1 ohne Datum|1499 sehr alt"));

    anderesProgramm.releaseUse(true);
    klicken(assistent->cxButton3);
    EXPECT_EQ(ergebnis(), QStringLiteral("\n\n\nEs wurden 1500 Prüfnachweise gelöscht."));
}

} // namespace
