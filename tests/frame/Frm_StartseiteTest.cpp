/*
 * Runs the start page of the main window on a prepared data folder and compares its reminder list
 * with one expected text. The settings are written before the data module exists, so they are in
 * place when the window starts. The page fills its memo in numbered steps, and the tests read it
 * only after the step counter has passed the last one.
 */
#include "HauptfensterTestUmgebung.h"

#include "frame/Frm_Startseite.h"
#include "platform/db/Query.h"

namespace {

// The start page on a data folder with something to remind of.
class StartseiteTest : public HauptfensterTest
{
protected:
    void vorbereiten() override
    {
        programm.writeFile(QStringLiteral("tarvex.Ini"), "[AbgabeMaengelstatistik]\r\n2025=N\r\n"
                                                         "[Datensicherung]\r\nTage=7\r\n"
                                                         "[Wiedervorlage]\r\nWarnungSiegelbestand=5\r\n");
    }

    TFo_Startseite* seite() const { return fenster->Startseite; }

    bool durchgelaufen() const
    {
        // Waiting handles events, so the page can go on with its steps; a pass stopped by an error
        // also ends beyond the last step.
        return QTest::qWaitFor([this] { return seite()->Tag() > WiedervorlageLetzterSchritt; }, 10000);
    }
};

const QString Liste = QStringLiteral(
    "Abgabe Mängelstatistik\n"
    "Bitte geben Sie die Mängelstatistik 2025 bei Ihrer zuständigen Innung ab.\n"
    "Sie können die Mängelstatistik in der Maske 'Statistik' über 'Senden' elektronisch versenden.\n"
    "Bitte geben Sie Ihre Betriebsdaten und Ihre AU-Nummer ein.\n"
    "Bitte geben Sie das Personal ein, welches die AU-Prüfungen durchführt.\n"
    "Bitte geben Sie Ihre Prüfgeräte, die Sie für die AU verwenden ein.\n"
    "\n"
    "AU Nachweis-Siegel\n"
    "Sie haben keine Nachweis-Siegel für das Jahr 2026 mehr.\n"
    "\n"
    "Importmodul\n"
    "Es befinden sich noch 2 unbearbeitete AU-Prüfnachweise im Importmodul.\n"
    "Starten Sie bitte das Importmodul und bearbeiten Sie dort die Prüfnachweise.\n"
    "\n"
    "Feinstaubplaketten\n"
    "Sie haben keine roten, keine gelben und keine grünen Feinstaubplaketten\n"
    "\n"
    "Sie haben noch keine Datensicherung durchgeführt.");

TEST_F(StartseiteTest, EachShowingFillsTheListStepByStep)
{
    db::Query(dm->AUDaten, QStringLiteral("INSERT INTO tarveximp (FahrzeugArt) VALUES ('Otto mit G-Kat'), ('Otto mit G-Kat')"))
        .ExecSQL();
    // Set to true so that the later false proves the pass worked it out itself.
    dm->Programm.GeschultesPersonalVorhanden = true;
    ASSERT_TRUE(durchgelaufen());
    EXPECT_EQ(seite()->Memo->toPlainText(), Liste);
    EXPECT_EQ(seite()->Memo->textCursor().position(), 0);
    EXPECT_FALSE(dm->Programm.GeschultesPersonalVorhanden) << "no staff";
    EXPECT_TRUE(dm->Programm.UpdatePruefungGestartet);

    klicken("Betrieb");
    klicken("But_Schliessen");
    // klicken() handles events once, so the first step of the new pass may already have run.
    EXPECT_LE(seite()->Tag(), 1) << "a new pass";
    ASSERT_TRUE(durchgelaufen());
    EXPECT_EQ(seite()->Memo->toPlainText(), Liste);
}

TEST_F(StartseiteTest, AStepThatFailsShowsItsErrorAndKeepsTheLinesSoFar)
{
    ASSERT_TRUE(durchgelaufen());
    // Dropped only after a full pass, so just the second pass meets the missing table.
    db::Query(dm->AUDaten, QStringLiteral("DROP TABLE \"Geraete\"")).ExecSQL();
    presenter.answer(ui::Button::Ok);
    seite()->FormShow();
    ASSERT_TRUE(durchgelaufen());
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_TRUE(presenter.messages()[0].text.contains(QStringLiteral("Geraete"))) << presenter.messages()[0].text.toStdString();
    // Sections 0 to 4 are the first five lines, ending with the one about staff; the line about
    // test devices is already missing.
    EXPECT_EQ(seite()->Memo->toPlainText(), Liste.section(u'\n', 0, 4)) << "steps 0 to 2, nothing after step 3";
    EXPECT_FALSE(seite()->Timer1->isActive());
}

} // namespace
