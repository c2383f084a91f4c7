/*
 * Tests the frame around the screens: toolbars, button states, shortcuts, settings, status line,
 * report variables and the backup offered on closing. The tests for docked screens use Probemaske,
 * a minimal screen over the Personal table, shown under toolbars that MaskenTest registers for it.
 * Commands reach the screen through the window's buttons and keys, and its data set's state and
 * position in turn decide which buttons are enabled. Tests that depend on settings write the ini
 * file first, since it takes effect when it is loaded. The window can be destroyed or closed
 * within a test, and no pointer into it or its screen may be used after that.
 */
#include "frame/Frm_Startseite.h"
#include "platform/ini/IniFile.h"
#include "platform/report/PrintJob.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/TFo_Vorschau.h"
#include "support/PdfText.h"
#include "HauptfensterTestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QTextBrowser>

namespace {

TEST_F(HauptfensterTest, StartsOnTheStartPageWithOnlyTheBuiltScreensEnabled)
{
    EXPECT_EQ(fenster->windowTitle(), QStringLiteral("Tarvex "));
    EXPECT_EQ(sichtbareToolbar(), QStringLiteral("Bar_Fo_Startseite"));
    EXPECT_EQ(sichtbareToolbars(), 1);
    EXPECT_EQ(fenster->Statuszeile(), QStringLiteral("Tarvex 3.2.0"));
    EXPECT_EQ(fenster->Startseite->Panel1->text(), QStringLiteral("  Wiedervorlageliste"));
    EXPECT_TRUE(fenster->Startseite->Memo->isReadOnly());
    EXPECT_TRUE(fenster->Startseite->PanelDesigner->isHidden());
    EXPECT_TRUE(knopf("Betrieb")->isEnabled());
    EXPECT_TRUE(knopf("But_Optionen")->isEnabled());
    // These buttons are on the start page's toolbar but have no screen behind them here, so they
    // must be visible without being usable.
    for (const char* spaeter : {"AU_Daten", "Personal", "Geraete", "Revision", "But_Abweichung", "Statistik",
                                "Plaketten"})
        EXPECT_FALSE(knopf(spaeter)->isEnabled()) << spaeter;
}

TEST_F(HauptfensterTest, ToolbarsHoldTheirButtonsWithGroupsAndHelpAtTheRightEnd)
{
    // In the expected text a space separates buttons, "|" separates groups, and "*" marks the gap
    // that pushes what follows to the right end.
    const std::pair<const char*, const char*> leisten[] = {
        {"Bar_Fo_Startseite", "Beenden|AU_Daten But_Feinstaub|Personal Geraete Revision|But_Abweichung Betrieb|"
                              "Statistik Plaketten But_Optionen * But_Hilfe"},
        {"Bar_Fo_Betriebsarten", "But_Schliessen|But_Aendern But_Speichern|* But_Hilfe"},
        {"Bar_Fo_Optionen", "But_Schliessen But_Aendern But_Speichern|But_Sichern But_Ruecksicherung|But_Update "
                            "But_EMailExport|But_Info * But_Hilfe"},
    };
    for (const auto& [name, erwartet] : leisten) {
        EXPECT_EQ(toolbarInhalt(QLatin1String(name)).toStdString(), erwartet);
        EXPECT_FALSE(fenster->findChild<QToolBar*>(QLatin1String(name))->isMovable()) << name;
    }
    auto* optionen = fenster->findChild<QToolBar*>(QStringLiteral("Bar_Fo_Optionen"));
    // The action stays on the toolbar although its button takes no room, because shortcuts act
    // only for buttons on the visible toolbar.
    EXPECT_EQ(optionen->widgetForAction(knopf("But_Ruecksicherung"))->width(), 0) << "reachable by its key only";
    EXPECT_EQ(fenster->findChildren<QToolBar*>().size(), 3) << "the start page's and the frame's";
    // Two actions may share a shortcut only as long as they are never on the same visible toolbar,
    // as Qt would otherwise find the key ambiguous and trigger neither.
    EXPECT_EQ(knopf("But_Speichern")->shortcut(), knopf("But_Pause")->shortcut());
    EXPECT_FALSE(knopf("But_EMailExport")->isEnabled());
    EXPECT_TRUE(knopf("But_Update")->isEnabled());
    EXPECT_TRUE(knopf("But_Info")->isEnabled());
}

TEST_F(HauptfensterTest, HintsShowTheShortcut)
{
    // The shortcut is added in brackets with German key names. "Betrieb" has none and therefore
    // shows its bare hint.
    const std::pair<const char*, const char*> hinweise[] = {
        {"But_Drucken", "Drucken (Strg+D)"},
        {"But_Neu", "Neuen Datensatz anlegen (Strg+N)"},
        {"But_Speichern", "Datensatz speichern (Strg+S)"},
        {"But_Pause", "Pause (Strg+S)"},
        {"But_Hilfe", "Tarvex Hilfe (F1)"},
        {"But_Tabelle", "Ansicht als Tabelle (F2)"},
        {"But_Ruecksicherung", "Rücksicherung (Strg+R)"},
        {"Beenden", "Programm beenden (Alt+F4)"},
        {"Betrieb", "Betriebsdaten"},
    };
    for (const auto& [name, hinweis] : hinweise)
        EXPECT_EQ(knopf(name)->toolTip().toStdString(), hinweis);
    // A button registered later, as a subsystem would do it, gets its hint in the same way,
    // including a combination of several modifier keys.
    const QAction* eigener = fenster->SchaltflaecheRegistrieren(QStringLiteral("But_Probe"), QStringLiteral("Probe"),
                                                                 QStringLiteral("Probe"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    EXPECT_EQ(eigener->toolTip(), QStringLiteral("Probe (Strg+Umschalt+P)"));
}

// What the settings switch follows every load of the settings (the options screen loads them after saving),
// not only the window's creation. The stock buttons of a subsystem are enabled by their setting only when the
// subsystem enabled them (their dialog exists).
TEST_F(HauptfensterTest, ReloadedSettingsSwitchTheDesignerAndTheButtons)
{
    // The three buttons of each list are in the order sticker, seal, fine dust, and the digit
    // strings below follow that order.
    const QStringList gebaut{QStringLiteral("But_Zugang"), QStringLiteral("But_ZugangRegionalSiegel"),
                             QStringLiteral("ButZugangFeinstaubplaketten")};
    // The counterparts that stay disabled on registration. No setting may change that.
    const QStringList ungebaut{QStringLiteral("But_Abgang"), QStringLiteral("But_AbgangRegionalSiegel"),
                               QStringLiteral("But_AbgangFeinstaubplaketten")};
    for (const QString& name : gebaut + ungebaut)
        fenster->SchaltflaecheRegistrieren(name, name, name)->setEnabled(gebaut.contains(name));
    // Gives one digit per button in list order, so "100" means that only the first is enabled.
    const auto frei = [&](const QStringList& namen) {
        QString zustand;
        for (const QString& name : namen)
            zustand += knopf(name.toLatin1().constData())->isEnabled() ? u'1' : u'0';
        return zustand;
    };
    // The order matters: the file is written, then loaded, and only then are the buttons brought
    // in line with the new values.
    const auto laden = [&](const QByteArray& ini) {
        programm.writeFile(QStringLiteral("tarvex.Ini"), ini);
        fenster->EinstellungenLaden();
        fenster->SchaltflaechenAktualisieren(nullptr);
    };

    // \xFC is the single byte for "ü" in the ini file's 8-bit encoding. The literal is split after
    // it because the following "f" would otherwise be read as another hex digit.
    laden("[++Layouter%%++!!]\r\naktiv=1\r\n[Feinstaubplaketten]\r\nVerwalten=N\r\n[KFZSiegel]\r\nVerwalten=N\r\n"
          "[Pr\xFC" "fplaketten]\r\nVerwalten=J\r\n");
    EXPECT_FALSE(fenster->Startseite->PanelDesigner->isHidden());
    EXPECT_TRUE(TFo_Vorschau::DesignerAktiv());
    EXPECT_FALSE(knopf("But_Feinstaub")->isVisible());
    // Only the first kind is managed under these settings, so the other two stock buttons are off.
    EXPECT_EQ(frei(gebaut), QStringLiteral("100"));

    // The fine dust section is left out this time and its button comes back, so a missing entry
    // counts as managed. For the designer it is the other way round: without its section it is
    // off.
    laden("[KFZSiegel]\r\nVerwalten=J\r\n[Pr\xFC" "fplaketten]\r\nVerwalten=N\r\n");
    EXPECT_TRUE(fenster->Startseite->PanelDesigner->isHidden());
    EXPECT_FALSE(TFo_Vorschau::DesignerAktiv());
    EXPECT_TRUE(knopf("But_Feinstaub")->isVisible());
    EXPECT_EQ(frei(gebaut), QStringLiteral("011"));

    laden("");
    // With an empty file every kind counts as managed, and all buttons that were enabled on
    // registration are available.
    EXPECT_EQ(frei(gebaut), QStringLiteral("111"));
    EXPECT_EQ(frei(ungebaut), QStringLiteral("000")) << "no setting enables a button without its dialog";
}

// A template that prints both values of "GlobaleVariablen", written to PDF as every printout is: the values
// are those of the moment of printing, and the pipeline goes with the main window.
TEST_F(HauptfensterTest, ReportsReadTheGlobalVariables)
{
    programm.writeFile(QStringLiteral("Reports/Variablen.rtm"),
                       R"(<report><title height="10">
                            <field pipeline="GlobaleVariablen" field="AUNummer" width="60" height="5"/>
                            <field pipeline="GlobaleVariablen" field="Nummernlaenge" left="70" width="20" height="5"/>
                          </title></report>)");
    // One report object is used for all printouts, so a value kept from an earlier run would show
    // up in the next one.
    report::Report bericht(report::templatePath(programm.path(), QStringLiteral("Variablen.rtm")));
    // Does the whole way from template to PDF and reads the text back, one string per page. The
    // checks thus see what would be on paper.
    const auto drucken = [&] {
        bericht.loadTemplate();
        report::PrintJob auftrag;
        auftrag.add(bericht.generate());
        const QString pdf = programm.filePath(QStringLiteral("Variablen.pdf"));
        auftrag.writePdf(pdf);
        return pdfPages(pdf);
    };
    // Changes the number directly in the table, past the company screen. The printout has to pick
    // it up without being told.
    const auto nummerSetzen = [&](const char* bundesland) {
        db::Query q(dm->AUDaten, QStringLiteral("UPDATE Firma SET AUNummerBundesland = :B, AUNummerHandwerkskammer = '1', "
                                                "AUNummerKfzInnung = '23', AUNummerBetrieb = '4567', AUNummerKennziffer = '01'"));
        q.ParamByName(QStringLiteral("B")).SetAsString(QLatin1String(bundesland));
        q.ExecSQL();
    };

    nummerSetzen("NW");
    Einstellungen().KfzSiegelNummernLaenge = 8;
    EXPECT_EQ(drucken(), QStringList{QStringLiteral("NW-1-23-4567-01 8")});
    nummerSetzen("08");
    // A length of 30 is more than a number can have, so the report prints 18. The 8 above is
    // within the limit and appears unchanged.
    Einstellungen().KfzSiegelNummernLaenge = 30;
    EXPECT_EQ(drucken(), QStringList{QStringLiteral("08-1-23-4567-01 18")}) << "limited to the digits a number holds";

    // With the window gone its pipeline is gone as well. The report, which does not belong to the
    // window, must then fail with an error instead of reading freed data.
    fenster.reset();
    EXPECT_THROW(drucken(), report::ReportError);
}

// A screen over a table with rows.
class Probemaske : public TFo_BasisAU
{
public:
    // The table is only named here. It is opened in FormCreate, so a screen that was merely
    // constructed has no rows.
    explicit Probemaske(db::Database& datenbank)
        : T(datenbank, QStringLiteral("Personal"))
    {
        DS.SetDataSet(&T);
    }
    void FormCreate() override
    {
        // The base class does its set-up first, so that it is ready when opening the table sets
        // off the first updates.
        TFo_BasisAU::FormCreate();
        T.Open();
    }
    db::Table T;
};

// The probe screen with two toolbars: one of every record button, one of an audit's (Pause instead of
// Speichern, no Löschen).
class MaskenTest : public HauptfensterTest
{
protected:
    // The base class creates the window that the toolbars are registered with, so it has to run
    // first.
    void SetUp() override
    {
        HauptfensterTest::SetUp();
        // Both toolbars take their buttons by name from the same set. A button on both is one
        // action and has the same state on either.
        fenster->ToolbarRegistrieren(QStringLiteral("Bar_Probe"),
                                     QStringLiteral("But_Schliessen|But_Zurueck But_Vorwaerts But_Drucken|But_Neu "
                                                    "But_Aendern But_Speichern But_Loeschen But_Tabelle But_Hilfe"));
        fenster->ToolbarRegistrieren(QStringLiteral("Bar_ProbeRevision"),
                                     QStringLiteral("But_Schliessen|But_Zurueck But_Vorwaerts But_Drucken|But_Neu "
                                                    "But_Aendern But_Pause But_Abschliessen But_Tabelle But_Hilfe"));
    }

    // Inserts the rows P0, P1 and so on before the screen opens its table. Zero rows give a screen
    // over a table to which nothing was added.
    void probemaskeOeffnen(int zeilen, const QString& toolbar = QStringLiteral("Bar_Probe"))
    {
        for (int i = 0; i < zeilen; ++i)
            db::Query(dm->AUDaten, QStringLiteral("INSERT INTO \"Personal\" (\"Name\") VALUES ('P%1')").arg(i)).ExecSQL();
        // The window gets a function that makes the screen, not the screen itself, and calls it
        // when the screen is shown.
        fenster->MaskeRegistrieren(QStringLiteral("Probemaske"), [this] { return new Probemaske(dm->AUDaten); });
        fenster->MaskeAnzeigen(QStringLiteral("Probemaske"), toolbar, true);
        // The cast is right only because the function registered above makes nothing but
        // Probemaske objects.
        maske = static_cast<Probemaske*>(fenster->AktuelleMaske.data());
    }
    // Does not own the screen. After But_Schliessen it must not be used any more; tests then look
    // at AktuelleMaske.
    Probemaske* maske = nullptr;
};

TEST_F(MaskenTest, AnUnknownToolbarIsReportedAndTheScreenStillShows)
{
    presenter.answer(ui::Button::Ok);
    probemaskeOeffnen(0, QStringLiteral("Bar_Gibt_Es_Nicht"));
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages()[0].text, QStringLiteral("Toolbar nicht gefunden"));
    // No toolbar is shown at all, not even the start page's, yet the page with the screens is in
    // front.
    EXPECT_EQ(sichtbareToolbars(), 0);
    EXPECT_EQ(fenster->PC_Main->currentWidget(), fenster->MaskenSeite);
}

// The start page's reminder pass pauses behind a docked screen: its steps read tables the screen works on.
TEST_F(MaskenTest, TheStartPagesStepsStopWhileAScreenIsOpen)
{
    fenster->StartseiteAnzeigen();
    // The timer has to be running beforehand, or its being stopped later would prove nothing.
    ASSERT_TRUE(fenster->Startseite->Timer1->isActive());
    probemaskeOeffnen(0);
    const int schritt = fenster->Startseite->Tag();
    EXPECT_FALSE(fenster->Startseite->Timer1->isActive());
    // The timer is given time to fire. An unchanged step number then shows that no step ran, not
    // just that the timer says it is inactive.
    QTest::qWait(350);
    EXPECT_EQ(fenster->Startseite->Tag(), schritt);
}

// Shown modally, a screen ends with Escape while it browses; input in progress keeps it open.
TEST_F(MaskenTest, AScreenShownModallyEndsWithEscapeWhileBrowsing)
{
    db::Query(dm->AUDaten, QStringLiteral("INSERT INTO \"Personal\" (\"Name\") VALUES ('P')")).ExecSQL();
    for (const bool bearbeiten : {false, true}) {
        SCOPED_TRACE(bearbeiten ? "editing" : "browsing");
        Probemaske modal(dm->AUDaten);
        // The main window is not involved here, so the test itself has to call FormCreate to open
        // the table.
        modal.FormCreate();
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        // Key presses need a window that is really on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&modal));
        if (bearbeiten)
            modal.T.Edit();
        QTest::keyClick(&modal, Qt::Key_Escape);
        // While browsing, Escape hides the screen; while editing, it stays visible. The expected
        // value is therefore the loop variable itself.
        EXPECT_EQ(modal.isVisible(), bearbeiten);
        // Drops the change that was begun, so that the table is not destroyed in the middle of an
        // edit.
        if (bearbeiten)
            modal.T.Cancel();
    }
}

TEST_F(MaskenTest, ButtonsFollowTheRecordPositionAndTheState)
{
    probemaskeOeffnen(3);
    // One step and the button states expected after it. The steps build on each other and cannot
    // be reordered or run singly.
    struct Fall
    {
        const char* schritt;
        std::function<void()> aktion;
        bool zurueck, vorwaerts, neu, speichern, tabelle, aendern;
    };
    // The values are in the order of the fields above. With three rows the position goes 1, 2, 3,
    // stays at 3, is held there during the edit and the save, and Page Up leads back to 2. During
    // the edit only saving is possible.
    const Fall faelle[] = {
        {"first record", [] {}, false, true, true, false, true, true},
        {"Page Down", [this] { taste(Qt::Key_PageDown); }, true, true, true, false, true, true},
        {"last record", [this] { taste(Qt::Key_PageDown); }, true, false, true, false, true, true},
        {"Page Down on the last", [this] { taste(Qt::Key_PageDown); }, true, false, true, false, true, true},
        {"Ctrl+E", [this] { taste(Qt::Key_E, Qt::ControlModifier); }, false, false, false, true, false, false},
        {"Ctrl+S", [this] { taste(Qt::Key_S, Qt::ControlModifier); }, true, false, true, false, true, true},
        {"Page Up", [this] { taste(Qt::Key_PageUp); }, true, true, true, false, true, true},
    };
    for (const Fall& fall : faelle) {
        fall.aktion();
        EXPECT_EQ(knopf("But_Zurueck")->isEnabled(), fall.zurueck) << fall.schritt;
        EXPECT_EQ(knopf("But_Vorwaerts")->isEnabled(), fall.vorwaerts) << fall.schritt;
        EXPECT_EQ(knopf("But_Neu")->isEnabled(), fall.neu) << fall.schritt;
        EXPECT_EQ(knopf("But_Speichern")->isEnabled(), fall.speichern) << fall.schritt;
        EXPECT_EQ(knopf("But_Tabelle")->isEnabled(), fall.tabelle) << fall.schritt;
        EXPECT_EQ(knopf("But_Aendern")->isEnabled(), fall.aendern) << fall.schritt;
        // The input area is enabled exactly when saving is, so both can share one expected value.
        EXPECT_EQ(maske->Panel_Hintergrund->isEnabled(), fall.speichern) << fall.schritt;
    }
    // Confirms the position itself; the same button states would hold for any record between the
    // first and the last.
    EXPECT_EQ(maske->T.RecNo(), 2);
}

TEST_F(MaskenTest, ListViewTakesPageKeysAndEnterSwitchesBack)
{
    probemaskeOeffnen(3);
    taste(Qt::Key_F2);
    // The button is named after the view it leads to, so in the list it reads "Formular".
    ASSERT_TRUE(maske->ListeAktiv());
    EXPECT_EQ(knopf("But_Tabelle")->text(), QStringLiteral("Formular"));
    EXPECT_EQ(knopf("But_Tabelle")->toolTip(), QStringLiteral("Ansicht als Formular (F2)"));
    taste(Qt::Key_PageDown);
    EXPECT_EQ(maske->T.RecNo(), 1) << "the key belongs to the grid";
    // Return leads back to the form only without modifier keys, so the combination with Shift has
    // to leave the list open.
    QTest::keyClick(maske->dxDBGrid1, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(maske->ListeAktiv());
    QTest::keyClick(maske->dxDBGrid1, Qt::Key_Return);
    EXPECT_FALSE(maske->ListeAktiv());
    EXPECT_EQ(knopf("But_Tabelle")->text(), QStringLiteral("Tabelle"));
    EXPECT_EQ(knopf("But_Tabelle")->toolTip(), QStringLiteral("Ansicht als Tabelle (F2)"));

    // Back to the list, so that But_Neu is pressed from there and has to change the view itself.
    taste(Qt::Key_F2);
    klicken("But_Neu");
    EXPECT_FALSE(maske->ListeAktiv()) << "Neu switches to the form view";
    EXPECT_EQ(maske->T.State(), db::DataSetState::Insert);
    // The new record exists only in the data set's buffer. A fourth row would mean that it was
    // saved, or appended twice.
    EXPECT_EQ(maske->T.RecordCount(), 3) << "one append, nothing posted";
}

TEST_F(MaskenTest, ShortcutsActOnTheVisibleToolbarOnly)
{
    probemaskeOeffnen(2);
    // Ctrl+S is on But_Speichern and But_Pause; only one of them is ever on the visible toolbar.
    taste(Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(maske->T.State(), db::DataSetState::Edit);
    taste(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(maske->T.State(), db::DataSetState::Browse);

    // Docked under the audit toolbar: Pause saves, Ctrl+L (not on that toolbar) deletes nothing.
    fenster->MaskeAnzeigen(QStringLiteral("Probemaske"), QStringLiteral("Bar_ProbeRevision"), false);
    taste(Qt::Key_E, Qt::ControlModifier);
    taste(Qt::Key_S, Qt::ControlModifier);
    // But_Speichern is not on this toolbar, so it was But_Pause that took Ctrl+S and posted the
    // record.
    EXPECT_EQ(maske->T.State(), db::DataSetState::Browse);
    taste(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(maske->T.RecordCount(), 2);

    klicken("But_Schliessen");
    EXPECT_EQ(sichtbareToolbar(), QStringLiteral("Bar_Fo_Startseite"));
    // On the start page these keys have no screen to act on. They must neither fail nor open one.
    taste(Qt::Key_E, Qt::ControlModifier);
    taste(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(fenster->AktuelleMaske, nullptr);
}

TEST_F(MaskenTest, ADeferredRefreshOutlivesTheScreen)
{
    probemaskeOeffnen(1);
    // The update is only queued here, and the screen is closed before it runs. It must not reach
    // for the screen it was requested under.
    fenster->SchaltflaechenSpaeterAktualisieren();
    klicken("But_Schliessen");
    QCoreApplication::processEvents();
    // A second pass, for events that were posted while the first one was being worked off.
    QCoreApplication::processEvents();
    EXPECT_EQ(fenster->AktuelleMaske, nullptr);
    EXPECT_TRUE(knopf("Betrieb")->isEnabled());
}

TEST_F(MaskenTest, ScreenWithoutDataSetAnswersFalseAndDoesNothing)
{
    // A screen of the base class alone, with no data set attached. Each command has to notice this
    // by itself, as no disabled button stands in front of it here.
    TFo_BasisAU leer;
    leer.Zurueck();
    leer.Vorwaerts();
    leer.Neu();
    leer.Loeschen();
    leer.Aendern();
    leer.Speichern();
    for (bool antwort : {leer.KannLoeschen(), leer.KannVorwaerts(), leer.KannZurueck(), leer.KannAendern(),
                         leer.KannNeu(), leer.KannSpeichern(), leer.KannDrucken(), leer.KannAbschliessen(),
                         leer.KannTabelle(), leer.KannAbbrechen()})
        EXPECT_FALSE(antwort);
    // With no input that could be lost, closing is allowed without a question.
    EXPECT_TRUE(leer.FormCloseQuery());
}

TEST_F(MaskenTest, PrintIsDisabledInsideATransaction)
{
    probemaskeOeffnen(1);
    EXPECT_TRUE(knopf("But_Drucken")->isEnabled());
    dm->AUDaten.StartTransaction();
    // Starting a transaction changes nothing in the data set, so the test asks for the button
    // update itself.
    fenster->SchaltflaechenAktualisieren(&maske->T);
    EXPECT_FALSE(knopf("But_Drucken")->isEnabled());
    // Ends the transaction before the database is taken down with the fixture.
    dm->AUDaten.Rollback();
}

TEST_F(HauptfensterTest, WithoutVersionFileTheStartPageStatusLineIsEmpty)
{
    // A screen's own text does not depend on the version file, so the line is filled here. It also
    // gives the later check something that must be cleared.
    fenster->StatuszeileSetzen(QStringLiteral("Betrieb"));
    EXPECT_FALSE(fenster->Statuszeile().isEmpty());
    ASSERT_TRUE(QFile::remove(programm.filePath(QStringLiteral("Daten/version.dat"))));
    // The name is in capitals here and in mixed case in the next test; both have to lead to the
    // start page's line. The file is read at this call, so its removal takes effect at once.
    fenster->StatuszeileSetzen(QStringLiteral("STARTMASKE"));
    EXPECT_TRUE(fenster->Statuszeile().isEmpty());
}

TEST_F(HauptfensterTest, AnEndlessVersionFileShowsOnlyTheStartOfItsLine)
{
    programm.writeFile(QStringLiteral("Daten/version.dat"), "3.2.0.9" + QByteArray(20'000'000, '9'));
    fenster->StatuszeileSetzen(QStringLiteral("Startmaske"));
    EXPECT_TRUE(fenster->Statuszeile().endsWith(QStringLiteral("3.2.0.9") + QString(57, u'9')));
    EXPECT_EQ(dm->Programm.InstallierteVersion, QStringLiteral("3.2.0.9") + QString(57, u'9'));
}

class SicherungBeimBeendenTest : public HauptfensterTest
{
protected:
    void vorbereiten() override
    {
        programm.writeFile(QStringLiteral("tarvex.Ini"), "[Datensicherung]\r\nSicherungBeiProgrammEnde=1\r\nTage=3\r\n"
                                                         "Datum=06.03.2026\r\n");
    }
};

TEST_F(SicherungBeimBeendenTest, ClosingOffersTheBackupAndClosesWhateverTheAnswer)
{
    int sicherungen = 0;
    bool mitFehlerzeile = false;
    // The function set here takes the place of the real backup. It counts its calls and notes the
    // state of SicherungBeimBeenden while it runs.
    fenster->DatensicherungSetzen([&] {
        ++sicherungen;
        mitFehlerzeile = dm->Programm.SicherungBeimBeenden;
    });
    EXPECT_TRUE(knopf("But_Sichern")->isEnabled());
    // "Nein" comes first, so that the count after each round equals its index: 0 after the
    // refusal, 1 after the agreement.
    const ui::Button antworten[] = {ui::Button::Nein, ui::Button::Ja};
    for (int i = 0; i < 2; ++i) {
        // Set again for each round so that the second close asks as well. The window is shown
        // again because the first close hid it.
        dm->Programm.SicherungBeiProgrammEnde = true;
        fenster->show();
        presenter.answer(antworten[i]);
        EXPECT_TRUE(fenster->close());
        ASSERT_EQ(presenter.messages().size(), i + 1);
        EXPECT_TRUE(presenter.messages()[i].text.endsWith(QStringLiteral("\r\nSoll eine Datensicherung ausgeführt werden?")));
        EXPECT_EQ(presenter.messages()[i].icon, ui::Icon::Warning);
        EXPECT_EQ(sicherungen, i);
        // The flag is true only during the backup, as mitFehlerzeile shows at the end, and must
        // not stay set after the window has closed.
        EXPECT_FALSE(dm->Programm.SicherungBeimBeenden);
    }
    EXPECT_TRUE(mitFehlerzeile);
}

// Closing on a tarvex.Ini that cannot be written: the offered backup is made, one box says that its date
// could not be recorded, and the window closes.
class SicherungBeimBeendenNurLesbarTest : public HauptfensterTest
{
protected:
    void vorbereiten() override
    {
        // The folder is the target named by Pfad below. It starts out empty, so any file found in
        // it later was made by the backup.
        QDir(programm.path()).mkdir(QStringLiteral("Sicherung"));
        programm.writeFile(QStringLiteral("tarvex.Ini"),
                           "[Datensicherung]\r\nSicherungBeiProgrammEnde=1\r\nTage=3\r\nDatum=01.03.2026\r\nTestFileOpen=N\r\n"
                           "Pfad=" + programm.filePath(QStringLiteral("Sicherung")).toUtf8()
                               + "\r\n[AbgabeMaengelstatistik]\r\n2025=Y\r\n2026=N\r\n");
        // Write permission is taken away last, after the test has put its own text into the file.
        QFile::setPermissions(programm.filePath(QStringLiteral("tarvex.Ini")),
                              QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
};

TEST_F(SicherungBeimBeendenNurLesbarTest, TheBackupIsMadeAndOneBoxSaysItsDateCannotBeRecorded)
{
    presenter.answer(ui::Button::Ja);
    // The two boxes are served in different ways: the question takes the queued "Ja", while the
    // result comes as a dialog whose text is read here. The success has to stand first, so that
    // the note about the date is not taken for a failed backup.
    presenter.onDialog([](QDialog& box) {
        const QString text = box.findChild<QTextBrowser*>()->toPlainText();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Datensicherung erfolgreich."))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Das Datum dieser Sicherung konnte nicht vermerkt werden")))
            << text.toStdString();
        // The box has to be closed by the handler, since closing the window waits for it.
        box.accept();
    });
    EXPECT_TRUE(fenster->close());
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_TRUE(presenter.messages()[0].text.endsWith(QStringLiteral("\r\nSoll eine Datensicherung ausgeführt werden?")));
    EXPECT_EQ(presenter.dialogs(), QStringList{QStringLiteral("QorREMessageBox")});
    // Exactly one archive is there, so the failure to record the date neither undid the backup nor
    // caused a second one.
    EXPECT_EQ(QDir(programm.filePath(QStringLiteral("Sicherung"))).entryList(QDir::Files).size(), 1);
}

} // namespace
