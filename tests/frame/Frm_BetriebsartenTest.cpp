/*
 * Drives the company screen through the main window with real clicks and key presses: viewing,
 * editing, saving, refused input, closing, and starting the restore tool. Most tests open the
 * screen, switch it to editing, type a complete record and then change one thing that the test is
 * about. Results are checked in three places: the screen, the Firma row in the database and the
 * messages recorded by the presenter. A message needs its answer queued before the click that
 * causes it.
 */
#include "frame/Frm_Startseite.h"
#include "frame/Programmstart.h"
#include "frame/core/FirmaPruefung.h"
#include "HauptfensterTestUmgebung.h"
#include "support/Lesbarkeit.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QFile>

namespace {

class BetriebsartenTest : public HauptfensterTest
{
protected:
    // A failed ASSERT here leaves only this helper and not the calling test, which then goes on
    // without an open or editable screen.
    void oeffnenUndAendern()
    {
        klicken("Betrieb");
        ASSERT_NE(firmenmaske(), nullptr);
        klicken("But_Aendern");
        ASSERT_TRUE(firmenmaske()->Bearbeitet());
    }

    // Input goes through key events, so that upper-casing and length limits act as they do for a
    // user. An empty text sends no keys after the deletion and so just clears the field.
    void ausfuellen(const QList<std::pair<QLineEdit*, QString>>& eingaben)
    {
        for (const auto& [editor, text] : eingaben) {
            editor->setFocus();
            editor->selectAll();
            QTest::keyClick(editor, Qt::Key_Delete);
            QTest::keyClicks(editor, text);
        }
    }

    // A record that passes the checks on saving, used as the base from which tests break single
    // fields. The screen must be in edit mode, since the editors take no keys in view mode.
    void vollstaendigAusfuellen()
    {
        TFo_Betriebsarten* m = firmenmaske();
        ausfuellen({{m->DBEdit1, QStringLiteral("Autohaus Berg")},
                    {m->DBEdit2, QStringLiteral("Talweg 3")},
                    {m->DBEdit3, QStringLiteral("50667")},
                    {m->DBEdit4, QStringLiteral("Bonn")},
                    {m->DBEdit8, QStringLiteral("nw")},
                    {m->DBEdit9, QStringLiteral("1")},
                    {m->DBEdit10, QStringLiteral("23")},
                    {m->DBEdit11, QStringLiteral("4567")}});
    }
};

TEST_F(BetriebsartenTest, ViewModeIsReadOnlyButReadsLikeEditMode)
{
    // The name is written before the screen opens, so that the editor has text whose colour can be
    // measured.
    db::Query(dm->AUDaten, QStringLiteral("UPDATE Firma SET Name = 'Autohaus Berg'")).ExecSQL();
    klicken("Betrieb");
    TFo_Betriebsarten* m = firmenmaske();
    auto* beschriftung = qobject_cast<QLabel*>(
        m->findChild<QFormLayout*>()->labelForField(m->DBEdit1));
    ASSERT_NE(beschriftung, nullptr);
    ASSERT_FALSE(m->DBEdit1->isEnabled()) << "view mode takes no input";
    // The darkest pixel stands for the text colour. It is taken in view mode and again in edit
    // mode, and equal values mean that disabling the editor did not make its text paler.
    const int wert = dunkelsterPunkt(*m->DBEdit1);
    const int beschriftet = dunkelsterPunkt(*beschriftung);
    klicken("But_Aendern");
    ASSERT_TRUE(m->DBEdit1->isEnabled());
    EXPECT_EQ(wert, dunkelsterPunkt(*m->DBEdit1)) << "the value in the text colour, not in pale grey";
    EXPECT_EQ(beschriftet, dunkelsterPunkt(*beschriftung));
    // The limit catches the case in which both modes are equally pale, which the comparison alone
    // would let pass.
    EXPECT_LT(wert, 80);
}

// A database that can no longer be written while the user works: one German message that names the file, what
// is wrong and what to do; the program ends with the data error's code, and a further failure shows nothing.
TEST_F(BetriebsartenTest, ADatabaseThatCannotBeWrittenEndsTheProgramAfterOneMessage)
{
    oeffnenUndAendern();
    vollstaendigAusfuellen();
    // This makes SQLite refuse writes on the connection while reads go on working. It comes after
    // the input, so that the save is the first thing to fail.
    dm->AUDaten.ExecuteDirect(QStringLiteral("PRAGMA query_only = 1"));
    presenter.answer(ui::Button::Ok);
    klicken("But_Speichern");
    ASSERT_EQ(presenter.messages().size(), 1);
    const QString text = presenter.messages().first().text;
    for (const QString& teil : {QDir::toNativeSeparators(programm.filePath(QStringLiteral("Daten/tarvex.db"))),
                                QStringLiteral("nicht geschrieben"), QStringLiteral("Rechte am Datenordner"),
                                QStringLiteral("Tarvex wird beendet.")})
        EXPECT_TRUE(text.contains(teil)) << teil.toStdString() << "\n" << text.toStdString();
    // "readonly" belongs to the database's own English error text, which must not get through to
    // the user.
    EXPECT_FALSE(text.contains(QLatin1String("readonly"))) << text.toStdString();
    EXPECT_TRUE(dm->Programm.ProgrammEndet);
    EXPECT_EQ(dm->Programm.Exitcode, DatenFehlerExitcode);

    // The failed save left the input in place, so this tries to write a second time. Pending
    // events are delivered before counting, so that a delayed message would be seen too.
    QTest::keyClick(firmenmaske()->DBEdit1, Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(presenter.messages().size(), 1) << "never the same box twice";
}

TEST_F(BetriebsartenTest, OpenEditSaveWritesTheRowAndEscapeReturnsToTheStartPage)
{
    klicken("Betrieb");
    EXPECT_EQ(sichtbareToolbar(), QStringLiteral("Bar_Fo_Betriebsarten"));
    EXPECT_EQ(sichtbareToolbars(), 1);
    EXPECT_EQ(fenster->Statuszeile(), QStringLiteral("Betriebsdaten: Anschrift und AU-Kontrollnummer der Werkstatt"));
    EXPECT_FALSE(firmenmaske()->Panel_Hintergrund->isEnabled());
    EXPECT_TRUE(knopf("But_Aendern")->isEnabled());
    EXPECT_FALSE(knopf("But_Speichern")->isEnabled());
    EXPECT_FALSE(knopf("But_Loeschen")->isEnabled());

    klicken("But_Aendern");
    EXPECT_TRUE(firmenmaske()->Panel_Hintergrund->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), firmenmaske()->DBEdit1);
    EXPECT_TRUE(knopf("But_Speichern")->isEnabled());
    EXPECT_FALSE(knopf("But_Aendern")->isEnabled());

    vollstaendigAusfuellen();
    // The input was "nw": the editor changes it while typing, before anything is saved.
    EXPECT_EQ(firmenmaske()->DBEdit8->text(), QStringLiteral("NW"));
    taste(Qt::Key_Escape);
    ASSERT_NE(firmenmaske(), nullptr) << "Esc while editing closes nothing";
    // Saving by key instead of by button also shows that the Escape before it did not end the
    // editing.
    taste(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(firmenmaske()->Bearbeitet());
    EXPECT_EQ(firmenfeld("Name"), QStringLiteral("Autohaus Berg"));
    EXPECT_EQ(firmenfeld("AUNummerBundesland"), QStringLiteral("NW"));
    EXPECT_EQ(firmenfeld("AUNummerBetrieb"), QStringLiteral("4567"));
    // The parts NW, 1, 23 and 4567 are put together without separators.
    EXPECT_EQ(dm->AUNummerErmitteln(false), QStringLiteral("NW1234567"));
    // The global variables must follow the save at once, without the program being restarted.
    EXPECT_EQ(fenster->GlobaleVariablen().value(QStringLiteral("AUNummer")).toString(), dm->AUNummerErmitteln(true));

    taste(Qt::Key_Escape);
    // Events posted while the screen closes are delivered first, so that the checks see the
    // finished state.
    QCoreApplication::processEvents();
    EXPECT_EQ(fenster->AktuelleMaske, nullptr);
    EXPECT_EQ(sichtbareToolbar(), QStringLiteral("Bar_Fo_Startseite"));
    EXPECT_EQ(fenster->PC_Main->currentWidget(), static_cast<QWidget*>(fenster->Startseite));
    EXPECT_EQ(fenster->Statuszeile(), QStringLiteral("Tarvex 3.2.0"));
}

TEST_F(BetriebsartenTest, RefusedChecksKeepTheInputAndTheScreenOpen)
{
    oeffnenUndAendern();
    vollstaendigAusfuellen();
    // The complete record is broken in just one required field, so the refusal can have no other
    // cause.
    ausfuellen({{firmenmaske()->DBEdit11, QString()}});
    presenter.answer(ui::Button::Ok);
    klicken("But_Speichern");
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages().last().text, PflichtfelderMeldung);
    EXPECT_EQ(presenter.messages().last().icon, ui::Icon::Warning);
    EXPECT_TRUE(firmenmaske()->Bearbeitet());
    EXPECT_EQ(firmenmaske()->DBEdit1->text(), QStringLiteral("Autohaus Berg"));
    // The name is still on the screen but not in the table: a refused save must not write part of
    // the record.
    EXPECT_TRUE(firmenfeld("Name").isEmpty());

    // "Ja" to the close question cannot save: the screen stays open with its input.
    presenter.answer(ui::Button::Ja);
    // The second answer is for the message about required fields, which follows when "Ja" leads to
    // a save that fails. The order of the two answers is that of the two boxes.
    presenter.answer(ui::Button::Ok);
    klicken("But_Schliessen");
    EXPECT_EQ(presenter.messages()[1].text, QStringLiteral("Möchten Sie Ihre Eingaben speichern?"));
    EXPECT_EQ(presenter.messages()[2].text, PflichtfelderMeldung);
    ASSERT_NE(firmenmaske(), nullptr);
    EXPECT_TRUE(firmenmaske()->Bearbeitet());
    EXPECT_EQ(sichtbareToolbar(), QStringLiteral("Bar_Fo_Betriebsarten"));

    // Closing the program is refused as well.
    presenter.answer(ui::Button::Abbrechen);
    EXPECT_FALSE(fenster->close());
    EXPECT_TRUE(fenster->isVisible());

    // "Nein" drops the input and lets the screen close, so the row in the table is still empty
    // afterwards.
    presenter.answer(ui::Button::Nein);
    klicken("But_Schliessen");
    EXPECT_EQ(sichtbareToolbar(), QStringLiteral("Bar_Fo_Startseite"));
    EXPECT_TRUE(firmenfeld("Name").isEmpty());
}

// The parts take what is typed (the federal state in upper case, each up to its length); saving refuses
// only what cannot stand in a file name, with the message, and keeps the input.
TEST_F(BetriebsartenTest, ControlNumberPartsRefuseOnlyWhatCannotStandInAFileName)
{
    oeffnenUndAendern();
    vollstaendigAusfuellen();
    TFo_Betriebsarten* m = firmenmaske();
    // The length limits cut what is typed: "a*" becomes "a" in a field of one character and
    // "12/34" becomes "12/3" in one of four. "n?" fits its two characters and is only put in upper
    // case.
    ausfuellen({{m->DBEdit8, QStringLiteral("n?")}, {m->DBEdit9, QStringLiteral("a*")}, {m->DBEdit11, QStringLiteral("12/34")}});
    EXPECT_EQ(m->DBEdit8->text(), QStringLiteral("N?"));
    EXPECT_EQ(m->DBEdit9->text(), QStringLiteral("a"));
    EXPECT_EQ(m->DBEdit11->text(), QStringLiteral("12/3"));
    EXPECT_EQ(m->DBEdit11->maxLength(), 4);
    EXPECT_EQ(m->DBEdit8->maxLength(), 2);

    // Just one answer is queued for two save attempts, as the second has to go through without a
    // box.
    presenter.answer(ui::Button::Ok);
    klicken("But_Speichern");
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages().last().text, SonderzeichenMeldung);
    EXPECT_TRUE(m->Bearbeitet());

    // The "a" in the second part stays as it is. It is saved along with the hyphen in "12-3", so
    // neither letters nor hyphens are refused.
    ausfuellen({{m->DBEdit8, QStringLiteral("nw")}, {m->DBEdit11, QStringLiteral("12-3")}});
    klicken("But_Speichern");
    EXPECT_EQ(presenter.messages().size(), 1);
    EXPECT_FALSE(m->Bearbeitet());
    EXPECT_EQ(firmenfeld("AUNummerBundesland"), QStringLiteral("NW"));
    EXPECT_EQ(firmenfeld("AUNummerHandwerkskammer"), QStringLiteral("a"));
    EXPECT_EQ(firmenfeld("AUNummerBetrieb"), QStringLiteral("12-3"));
}

TEST_F(BetriebsartenTest, CtrlNAndCtrlInsertAppendNothingOnTheCompanyScreen)
{
    klicken("Betrieb");
    taste(Qt::Key_N, Qt::ControlModifier);
    taste(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_FALSE(firmenmaske()->Bearbeitet());
    // The company table holds a single row, and an append by key would show here as a second one.
    EXPECT_EQ(firmenmaske()->T_Firma.RecordCount(), 1);
}


TEST_F(BetriebsartenTest, AnEmptyTableGetsExactlyOneRowWithoutAMessage)
{
    db::Query(dm->AUDaten, QStringLiteral("DELETE FROM \"Firma\"")).ExecSQL();
    // The first pass has to create the missing row; the second must find it and not add another.
    for (int mal = 0; mal < 2; ++mal) {
        klicken("Betrieb");
        EXPECT_EQ(firmenmaske()->T_Firma.RecordCount(), 1);
        klicken("But_Schliessen");
    }
    EXPECT_TRUE(presenter.messages().isEmpty());
}

// Ctrl+F3 and Ctrl+R start the restore tool beside the program and end the program, so that the tool finds
// every table closed; not while the record is being edited.
TEST_F(BetriebsartenTest, CtrlF3AndCtrlRStartTheRestoreToolAndEndTheProgram)
{
    const QString gestartet = programm.filePath(QStringLiteral("gestartet"));
    // The script appends its working directory as one line per start. The number of lines
    // therefore counts the starts, and their text tells where the tool was started.
    programm.writeFile(QStringLiteral("Ruecksicherung"), "#!/bin/sh\npwd >> '" + gestartet.toUtf8() + "'\n");
    QFile::setPermissions(programm.filePath(QStringLiteral("Ruecksicherung")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Before the first start the file does not exist, and the list is then empty instead of the
    // call failing.
    const auto starts = [&gestartet] {
        QFile f(gestartet);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                           : QStringList();
    };

    oeffnenUndAendern();
    taste(Qt::Key_F3, Qt::ControlModifier);
    taste(Qt::Key_R, Qt::ControlModifier);
    // The screen is still in edit mode and has to leave it before the keys may act. Saving needs a
    // complete record, so one is typed first.
    vollstaendigAusfuellen();
    taste(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(firmenmaske()->Bearbeitet());
    // Neither key pressed during editing may have ended the program.
    EXPECT_FALSE(dm->Programm.ProgrammEndet);

    for (const Qt::Key key : {Qt::Key_F3, Qt::Key_R}) {
        // Reset for each key, or the second one would pass on the flag set by the first.
        dm->Programm.ProgrammEndet = false;
        const int vorher = starts().size();
        taste(key, Qt::ControlModifier);
        EXPECT_TRUE(dm->Programm.ProgrammEndet);
        // The tool runs as a separate process, so its line may come late. The loop ends as soon as
        // the count changes, or after 30 seconds.
        for (QDeadlineTimer frist(30000); starts().size() == vorher && !frist.hasExpired();)
            QTest::qWait(10);
        EXPECT_EQ(starts().size(), vorher + 1);
    }
    // Exactly two starts, both in the program folder. The canonical path is used because the
    // folder may be reached through a symbolic link.
    EXPECT_EQ(starts(), QStringList(2, QFileInfo(programm.path()).canonicalFilePath()));
}

} // namespace
