/*
 * Drives the audit screen of the main window with real mouse clicks and key strokes and compares
 * what the screen shows with what the database holds. The fixture's helpers open the screen,
 * answer the current check point and read the stored answers back. Answers to message boxes and
 * handlers for dialogs are queued on the presenter before the click that raises them, so their
 * order has to follow the program's questions. An audit in progress lives in a draft: the tests
 * check that rows appear on pausing or completing and that discarding leaves none.
 */
#include "RevisionMaskeFixture.h"

#include "register/Frm_Drucken_Revision.h"
#include "register/core/ZweiterSchreiber.h"

#include "platform/report/TFo_Vorschau.h"
#include "platform/report/Viewer.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using ui::Button;

class InterneAURevisionMaske : public RevisionMaskeTest
{
protected:
    // A failed ASSERT leaves only this helper, not the calling test, so a test goes on with a null
    // revision() if the screen did not open.
    void oeffnen()
    {
        klicken("Revision");
        ASSERT_NE(revision(), nullptr);
        EXPECT_EQ(sichtbareToolbar(), QStringLiteral("Bar_Fo_InterneAURevision"));
    }

    // Clicks "Ja" or "Nein" of the current answer.
    void antworten(bool ja)
    {
        TJyxDBRadioButton* wahl = ja ? revision()->RB_Ja : revision()->RB_Nein;
        // The click lands 8 pixels from the left edge at half height, on the indicator of the
        // radio button. The middle of a button wider than its text may lie outside the part that
        // reacts to the mouse.
        QTest::mouseClick(wahl, Qt::LeftButton, {}, QPoint(8, wahl->height() / 2));
        // Lets queued signals and events run, so that the caller checks the state after the answer
        // and not the one before it.
        QCoreApplication::processEvents();
    }

    // A date and a measure (ASCII: typed key by key) for a "Nein", as the user types them.
    void datumUndMassnahme(const QString& datum, const QString& massnahme)
    {
        TFo_InterneAURevision* r = revision();
        // keyClicks sends the keys to the given widget without focusing it, so the focus is set by
        // hand. Moving on to the measure also takes the focus from the date field, as it does for
        // a user.
        r->DBDate_Nachpruefung->setFocus();
        QTest::keyClicks(r->DBDate_Nachpruefung, datum);
        r->DBMemo_Massnahme->setFocus();
        QTest::keyClicks(r->DBMemo_Massnahme, massnahme);
        QCoreApplication::processEvents();
    }

    // The stored answers of the newest audit: "J", "N" or "-" per check point.
    QString gespeicherteAntworten()
    {
        QString antworten;
        // The rows come in the order of their IDs, so a character's position is the check point's
        // position. Null has to be tested first, because toBool() of a null is false and would
        // read as "N". The values true, false, NULL give "JN-"; with no audit stored the result is
        // empty.
        for (const QVariantList& z : zeilen(QStringLiteral("SELECT \"PruefpunktErfüllt\" FROM AURevisionAntworten WHERE "
                                                           "RevisionID = (SELECT MAX(ID) FROM AURevision) ORDER BY ID")))
            antworten += z[0].isNull() ? u'-' : z[0].toBool() ? u'J' : u'N';
        return antworten;
    }
};

// Runs without the fixture, so no main window is set up for it.
TEST(ZweiterSchreiber, SpeichertEinenDatensatz)
{
    ZweiterSchreiberAusfuehren();
}

// Follows one audit from its start to its completion and on to the refusal of the next one. Each
// step builds on the rows and the cursor position left by the step before, so they cannot be
// reordered.
TEST_F(InterneAURevisionMaske, GestartetTeilsBeantwortetPausiertFortgesetztUndMitAbweichungAbgeschlossen)
{
    oeffnen();
    EXPECT_EQ(fenster->Statuszeile(), QStringLiteral("Interne AU-Revision"));
    EXPECT_TRUE(knopf("But_Neu")->isEnabled());
    for (const char* aus : {"But_Aendern", "But_Pause", "But_Abschliessen", "But_Vorwaerts", "But_Tabelle"})
        EXPECT_FALSE(knopf(aus)->isEnabled()) << aus;

    klicken("But_Neu");
    TFo_InterneAURevision* r = revision();
    // The number of check points is read from the draft and not fixed here; the expected texts
    // below are built from it. At least 20 are required, which leaves enough unanswered ones for
    // the pause and the refused completion.
    const int fragen = r->Regeln().Antworten().RecordCount();
    ASSERT_GE(fragen, 20);
    EXPECT_EQ(r->La_Pruefpunkt->text(), QStringLiteral("Prüfpunkt 1 von %1").arg(fragen));
    EXPECT_EQ(r->La_Frage->text(), QStringLiteral("Frage 1.1:"));
    EXPECT_EQ(QApplication::focusWidget(), r->RB_Ja);
    EXPECT_TRUE(knopf("But_Pause")->isEnabled());
    EXPECT_FALSE(knopf("But_Drucken")->isEnabled()) << "no printing while an audit is being answered";
    EXPECT_FALSE(r->DBMemo_Massnahme->isEnabled()) << "no answer yet";

    antworten(true);
    taste(Qt::Key_PageDown);
    EXPECT_EQ(r->La_Pruefpunkt->text(), QStringLiteral("Prüfpunkt 2 von %1").arg(fragen));
    antworten(false);
    EXPECT_TRUE(r->DBMemo_Massnahme->isEnabled());
    for (const char* aus : {"But_Vorwaerts", "But_Zurueck", "But_Pause", "But_Abschliessen", "But_Tabelle"})
        EXPECT_FALSE(knopf(aus)->isEnabled()) << aus << " while the \"Nein\" lacks date and measure";
    datumUndMassnahme(QStringLiteral("31.03.2026"), QStringLiteral("Messgeraet eichen lassen"));
    for (const char* an : {"But_Vorwaerts", "But_Zurueck", "But_Pause", "But_Abschliessen", "But_Tabelle"})
        EXPECT_TRUE(knopf(an)->isEnabled()) << an;
    EXPECT_EQ(anzahl(QStringLiteral("AURevision")), 0) << "nothing written while answering";

    // Pausing is the first step that writes: it ends the draft and stores the audit as not
    // completed.
    klicken("But_Pause");
    EXPECT_FALSE(r->Regeln().EntwurfAktiv());
    // Unanswered check points are stored too, with a null answer. With 20 check points the
    // expected text is "JN" and 18 dashes.
    EXPECT_EQ(gespeicherteAntworten(), QStringLiteral("JN") + QString(fragen - 2, u'-'));
    // The parentheses around the braced list keep the macro from splitting it at its commas.
    EXPECT_EQ(zeilen(QStringLiteral("SELECT Datum, Abgeschlossen FROM AURevision")), (QList<QVariantList>{{Heute, false}}));
    EXPECT_TRUE(knopf("But_Aendern")->isEnabled());
    EXPECT_FALSE(knopf("But_Neu")->isEnabled());

    // Leave and come back: the paused audit is resumed with "Ändern".
    taste(Qt::Key_Escape);
    ASSERT_EQ(fenster->AktuelleMaske, nullptr);
    EXPECT_FALSE(knopf("But_Abweichung")->isEnabled()) << "the last audit is still open";
    oeffnen();
    // The escape closed the screen the old pointer belonged to, so it has to be fetched again
    // after reopening.
    r = revision();
    EXPECT_TRUE(r->RB_Ja->isChecked());
    EXPECT_FALSE(r->GB_Erfuellt->isEnabled()) << "read only until Ändern";
    klicken("But_Aendern");
    EXPECT_TRUE(r->GB_Erfuellt->isEnabled());
    // The resumed audit stands on check point 1, so two steps lead to number 3, the first one
    // without an answer.
    taste(Qt::Key_PageDown);
    taste(Qt::Key_PageDown);
    antworten(true);

    // From number 4 on the answers are still missing, so completing only shows a notice and the
    // draft stays active.
    presenter.answer(Button::Ok);
    klicken("But_Abschliessen");
    EXPECT_EQ(gezeigt(), QStringList{QStringLiteral("Abschließen ist erst möglich wenn Sie alle Fragen beantwortet haben.")});
    EXPECT_TRUE(r->Regeln().EntwurfAktiv());

    // Number 3 is already answered, so each round moves on first and answers then. With 20 check
    // points that makes 17 rounds and ends on the last one.
    for (int nr = 4; nr <= fragen; ++nr) {
        taste(Qt::Key_PageDown);
        antworten(true);
    }
    presenter.answer(Button::Ja);
    klicken("But_Abschliessen");
    // gezeigt() returns only what is new since its last call, so the refusal above is not counted
    // and the one box is the question before completing.
    EXPECT_EQ(gezeigt().size(), 1);
    EXPECT_EQ(zeilen(QStringLiteral("SELECT Abgeschlossen FROM AURevision")), (QList<QVariantList>{{true}}));
    EXPECT_EQ(gespeicherteAntworten(), QStringLiteral("JN") + QString(fragen - 2, u'J'));
    EXPECT_FALSE(knopf("But_Aendern")->isEnabled());
    EXPECT_FALSE(knopf("But_Abschliessen")->isEnabled());
    EXPECT_FALSE(r->GB_Erfuellt->isEnabled());

    // The deviation is open: the start page offers it, and a new audit is refused.
    EXPECT_TRUE(knopf("But_Neu")->isEnabled());
    // The "Nein" on check point 2 was never marked as remedied, so the new audit is refused. The
    // date in the text is that of the audit just completed, the test's fixed today.
    presenter.answer(Button::Ok);
    klicken("But_Neu");
    EXPECT_EQ(gezeigt(), QStringList{QStringLiteral("Sie haben aus der letzten Revision vom\r\n10.03.2026 noch nicht alle "
                                                    "erkannten\r\nAbweichungen behoben.\r\n\r\nBeheben Sie zuerst "
                                                    "diese Abweichungen bevor\r\nSie eine neue Revision durchführen.")});
    EXPECT_FALSE(r->Regeln().EntwurfAktiv());
    taste(Qt::Key_Escape);
    EXPECT_TRUE(knopf("But_Abweichung")->isEnabled());
}

// The list shows the answer just given as the form does, before anything moves on or is stored.
TEST_F(InterneAURevisionMaske, TabelleZeigtDieGeradeGegebeneAntwort)
{
    oeffnen();
    klicken("But_Neu");
    TFo_InterneAURevision* r = revision();
    ui::DbGrid* liste = r->dxDBGrid1;
    // Reads the displayed text of the list's first row, which is check point 1: column 1 holds the
    // answer, 2 the measure and 3 the date.
    const auto zelle = [liste](int spalte) { return liste->model()->index(0, spalte).data().toString(); };

    antworten(true);
    klicken("But_Tabelle");
    ASSERT_TRUE(r->ListeAktiv());
    EXPECT_EQ(zelle(1), QStringLiteral("ja"));
    // The same button leads back to the form, where the answer can be changed.
    klicken("But_Tabelle");

    antworten(false);
    // A "Nein" locks the table button until date and measure are filled in, so both have to be
    // typed before the list can be opened.
    datumUndMassnahme(QStringLiteral("31.03.2026"), QStringLiteral("Messgeraet eichen lassen"));
    klicken("But_Tabelle");
    ASSERT_TRUE(r->ListeAktiv());
    EXPECT_EQ((QStringList{zelle(1), zelle(2), zelle(3)}),
              (QStringList{QStringLiteral("nein"), QStringLiteral("Messgeraet eichen lassen"), QStringLiteral("31.03.2026")}));
    EXPECT_TRUE(r->Regeln().Antworten().State() == db::DataSetState::Edit) << "the answer is not stored by showing it";
}

TEST_F(InterneAURevisionMaske, VerworfeneNeueRevisionHinterlaesstKeineZeile)
{
    oeffnen();
    klicken("But_Neu");
    antworten(true);

    presenter.answer(Button::Nein);
    klicken("But_Schliessen");
    ASSERT_NE(revision(), nullptr) << "Nein keeps the screen";
    EXPECT_EQ(presenter.messages().last().text,
              QStringLiteral("Sie haben die Revison noch nicht gespeichert.\r\nSie können die Revision auch "
                             "unterbrechen.\r\nWollen Sie wirklich alle Eingaben Verwerfen ?"));

    // The second attempt confirms the question. Both tables are counted, so that answers left
    // behind without their audit would show as well.
    presenter.answer(Button::Ja);
    klicken("But_Schliessen");
    EXPECT_EQ(fenster->AktuelleMaske, nullptr);
    EXPECT_EQ(anzahl(QStringLiteral("AURevision")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("AURevisionAntworten")), 0);
}

TEST_F(InterneAURevisionMaske, WaehrendBeantwortetWirdSpeichertEinZweiterProzessOhneZuWarten)
{
    oeffnen();
    klicken("But_Neu");
    antworten(false);
    revision()->DBMemo_Massnahme->setFocus();
    // Only the measure is typed and the date stays empty, so the answer is unfinished and the data
    // set remains in edit mode while the other process writes.
    QTest::keyClicks(revision()->DBMemo_Massnahme, QStringLiteral("Pruefer nachschulen"));
    ASSERT_TRUE(revision()->Bearbeitet()) << "the answer is being edited";

    // The other writer gets this program's data path, so both work on the same database. The edit
    // must neither block it nor be ended by it.
    ZweiterSchreiberPruefen(programm.datenPath());
    EXPECT_EQ(anzahl(QStringLiteral("AUPruefung")), 1) << "the other workstation's record";
    EXPECT_TRUE(revision()->Bearbeitet());
}

TEST_F(InterneAURevisionMaske, DruckEinerGewaehltenRevisionMitIhremJahr)
{
    oeffnen();
    // No audit stored: "aktuelle Revision" has nothing to print.
    presenter.onDialog([](QDialog& dialog) { static_cast<TFo_Drucken_Revision&>(dialog).But_Drucken->click(); });
    // Answer and handler are queued before the click, because the click returns only after the
    // dialog and its notice are closed.
    presenter.answer(Button::Ok);
    klicken("But_Drucken");
    EXPECT_EQ(gezeigt(), QStringList{QStringLiteral("Es sind keine Daten für den\r\nDruck vorhanden")});
    taste(Qt::Key_Escape);

    // Number 1.2 is stored before 1.1, so the order check at the end proves that the print sorts.
    // The two audits have different measures, which shows whether the wrong one was printed.
    RevisionAnlegen(dm->AUDaten, {2025, 5, 10}, true,
                    {{"1.2", false, true, {2025, 6, 1}, "Prüfgerät eichen lassen"}, {"1.1", true}});
    RevisionAnlegen(dm->AUDaten, {2026, 2, 1}, true, {{"1.1", true}, {"1.2", false, {}, {2026, 4, 1}, "Schulung nachholen"}});
    oeffnen();
    presenter.onDialog([](QDialog& dialog) {
        auto& d = static_cast<TFo_Drucken_Revision&>(dialog);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Drucken"));
        EXPECT_TRUE(d.RB_Aktuell->isChecked());
        ASSERT_EQ(d.CB_Revision->count(), 2);
        EXPECT_EQ(d.CB_Revision->itemText(0), QStringLiteral("10.05.2025"));
        d.CB_Revision->setCurrentIndex(0);
        // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user,
        // so the signal is raised by hand to select the other radio button.
        emit d.CB_Revision->activated(0);
        EXPECT_TRUE(d.RB_RevisionVom->isChecked()) << "picking a date chooses it";
        d.But_Vorschau->click();
    });
    const QString pdf = programm.filePath(QStringLiteral("Revision.pdf"));
    presenter.onDialog([&pdf](QDialog& fenster) {
        auto* vorschau = fenster.findChild<TFo_Vorschau*>();
        ASSERT_NE(vorschau, nullptr);
        vorschau->Viewer->exportPdf(pdf);
        // Closes the preview once the PDF is written; as long as it is open the click on the print
        // button does not return.
        fenster.reject();
    });
    klicken("But_Drucken");

    const QString text = pdfText(pdf);
    // Each text spans neighbouring fields, so it also checks that number, question, answer,
    // measure and date stand together in one row.
    for (const char* erwartet : {"Interne AU-Revision 2025", "Revision vom 10.05.2025", "Abgeschlossen: Ja",
                                 "1.1 Frage 1.1 Ja", "1.2 Frage 1.2 Nein Prüfgerät eichen lassen 01.06.2025"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Schulung nachholen"))) << "another audit's answer";
    EXPECT_LT(text.indexOf(QStringLiteral("1.1 Frage")), text.indexOf(QStringLiteral("1.2 Frage")));
}

} // namespace
