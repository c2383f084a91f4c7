/*
 * Checks how open deviations of a revision are worked off on their screen and how they are
 * printed. The fixture stores one revision with five answers, three of them open, and each test
 * enters the screen through But_Abweichung. Replies to messages and dialogs are queued in the
 * presenter before the click that brings them up. The results are then read from the screen, the
 * database, the messages shown or the text of the printed PDF.
 */
#include "RevisionMaskeFixture.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

using ui::Button;

class AbweichungenMaske : public RevisionMaskeTest
{
protected:
    int m_revision = 0;

    void SetUp() override
    {
        // The base class has to be set up first, because the lines below use its dm and fenster.
        RevisionMaskeTest::SetUp();
        // Point 1.1 is fulfilled and 1.3 is not fulfilled but already fixed. That leaves 1.2, 1.4
        // and 1.5 as the open ones the tests step through. An empty third value is stored as NULL,
        // not as false.
        m_revision = RevisionAnlegen(dm->AUDaten, {2026, 2, 1}, true,
                                     {{"1.1", true},
                                      {"1.2", false, {}, {2026, 4, 1}, "Abgasmessgerät eichen lassen"},
                                      {"1.3", false, true, {2026, 3, 1}, "bereits erledigt"},
                                      {"1.4", false, {}, {2026, 4, 15}, "Prüfer nachschulen"},
                                      {"1.5", false, {}, {2026, 5, 1}, "Prüfplatz räumen"}});
        // The revision was written past the window, so the buttons have to be brought up to date
        // before But_Abweichung can be used.
        fenster->SchaltflaechenAktualisieren(nullptr);
    }

    // Takes the first row found without looking at the revision, so a point number must exist, and
    // in one revision only, for the answer to be meaningful.
    QVariant behoben(const QString& nummer)
    {
        return zeilen(QStringLiteral("SELECT MangelBehoben FROM AURevisionAntworten WHERE PruefpunktNummer = '%1'")
                          .arg(nummer))[0][0];
    }
};

TEST_F(AbweichungenMaske, AbweichungenWerdenBehobenBisKeineMehrOffenIst)
{
    ASSERT_TRUE(knopf("But_Abweichung")->isEnabled());
    klicken("But_Abweichung");
    TFo_Abweichungen* a = abweichungen();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(sichtbareToolbar(), QStringLiteral("Bar_Fo_Abweichungen"));
    EXPECT_EQ(a->Panel2->text(), QStringLiteral("Erkannte Abweichungen"));
    EXPECT_EQ(a->DBEdit_Pruefpunkt->text(), QStringLiteral("1.2"));
    EXPECT_TRUE(a->CK_Nein->isChecked());
    EXPECT_FALSE(a->CK_Ja->isChecked());
    EXPECT_FALSE(a->GB_Erfuellt->isEnabled());
    EXPECT_FALSE(knopf("But_Zurueck")->isEnabled());
    EXPECT_TRUE(knopf("But_Vorwaerts")->isEnabled());

    presenter.answer(Button::Nein);
    klicken("But_Behoben");
    EXPECT_EQ(gezeigt(), QStringList{QStringLiteral("Haben Sie den Mangel endgültig abgestellt ?")});
    // Answering No leaves the value NULL; it does not store a false.
    EXPECT_TRUE(behoben(QStringLiteral("1.2")).isNull());

    presenter.answer(Button::Ja);
    klicken("But_Behoben");
    EXPECT_EQ(behoben(QStringLiteral("1.2")), QVariant(true));
    // The screen goes from 1.2 straight to 1.4, because 1.3 is already fixed.
    EXPECT_EQ(a->DBEdit_Pruefpunkt->text(), QStringLiteral("1.4"));

    presenter.answer(Button::Ja);
    klicken("But_Behoben");
    EXPECT_EQ(a->DBEdit_Pruefpunkt->text(), QStringLiteral("1.5"));
    EXPECT_FALSE(knopf("But_Vorwaerts")->isEnabled()) << "the only one left";

    // Reading the messages also clears them. This call drops the earlier questions, so the
    // comparison below sees just the two from the last click.
    gezeigt();
    presenter.answer(Button::Ja);
    presenter.answer(Button::Ok);
    klicken("But_Behoben");
    EXPECT_EQ(gezeigt(), (QStringList{QStringLiteral("Haben Sie den Mangel endgültig abgestellt ?"),
                                      QStringLiteral("Keine weiteren erkannten Abweichungen mehr vorhanden.")}));
    // Lets pending events run first, so that closing the screen has taken effect before it is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(fenster->AktuelleMaske, nullptr) << "back on the start page";
    EXPECT_FALSE(knopf("But_Abweichung")->isEnabled());
}

TEST_F(AbweichungenMaske, DruckDerOffenenAbweichungen)
{
    klicken("But_Abweichung");
    ASSERT_NE(abweichungen(), nullptr);
    const QString pdf = programm.filePath(QStringLiteral("Abweichung.pdf"));
    presenter.onDialog([&pdf](QDialog& dialog) {
        dynamic_cast<QPrintDialog&>(dialog).printer()->setOutputFileName(pdf);
        dialog.done(QDialog::Accepted);
    });
    klicken("But_Drucken");

    const QString text = pdfText(pdf);
    for (const char* erwartet : {"Erkannte Abweichungen der internen AU-Revision 2026", "Revision vom 01.02.2026",
                                 "1.2 Frage 1.2 Abgasmessgerät eichen lassen 01.04.2026",
                                 "1.4 Frage 1.4 Prüfer nachschulen 15.04.2026", "1.5 Frage 1.5"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << text.toStdString();
    for (const char* nicht : {"Frage 1.1", "Frage 1.3"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(nicht))) << nicht << " is fulfilled or fixed";
}

TEST_F(AbweichungenMaske, OhneOffeneAbweichungDruecktDerDruckNichts)
{
    klicken("But_Abweichung");
    // The answers are changed after the screen is open, so But_Drucken can still be clicked but
    // finds no open deviation. No print dialog is prepared, just the reply to the message.
    db::Query(dm->AUDaten, QStringLiteral("UPDATE AURevisionAntworten SET MangelBehoben = 1")).ExecSQL();
    presenter.answer(Button::Ok);
    klicken("But_Drucken");
    EXPECT_EQ(gezeigt(), QStringList{QStringLiteral("Es sind keine Daten für den\r\nDruck vorhanden")});
}

} // namespace
