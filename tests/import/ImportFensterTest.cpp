// The import tool's windows driven as a user does: completing and handing over a record, the options, the
// reorganisation and the receiver.
#include "import/core/ImportLauf.h"

#include "import/Beispieldaten.h"
#include "import/Dialog_AsaDatum.h"
#include "import/Dialog_Reorg.h"
#include "import/Frm_Asa.h"
#include "import/Frm_MainContainer.h"
#include "import/Frm_Optionen.h"
#include "import/Frm_Pruefnachweisblatt.h"
#include "import/Importmodul.h"
#include "import/core/AwnSpool.h"
#include "import/core/Data.h"

#include "frame/DataAnwendungsereignisse.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/Window.h"
#include "support/AufBildschirm.h"
#include "support/Erreichbarkeit.h"
#include "support/GanzeWerte.h"
#include "support/HelpWindowShown.h"
#include "support/Sonderdateien.h"
#include "support/TempProgramDir.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QGroupBox>
#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>

namespace {

using ui::Button;

// Runs the real data module and windows on a temporary program folder. A test calls starten or
// oeffnen first, since the windows do not exist before that; boxes and dialogs are answered by the
// presenter, whose answers are queued before the action that brings them up.
class ImportFensterTest : public ImportUmgebung
{
protected:
    // Both import sources are answered in the settings, so the first start asks nothing and the
    // tests begin on the four sample records.
    void starten(const QByteArray& ini = {}, const QByteArray& asa = "UseASA=N\r\n")
    {
        beispiel::importIni(ordner.path(), ini, asa);
        // The rows go in after the data module has opened the database and before the windows are
        // built, so the windows find them when they open.
        oeffnen([this] { beispiel::importdatensaetze(dm->AUDaten); });
    }

    // The data module and the windows on the program folder as it is, then the first start's step.
    void oeffnen(const std::function<void()>& vorDenFenstern = {})
    {
        // The order is fixed: the module takes the data module by reference, and the first start's
        // step comes once the main window is on screen. Queued dialog handlers must be in place
        // before this call.
        dm = std::make_unique<im::TDM>(ordner.path());
        if (vorDenFenstern)
            vorDenFenstern();
        modul = std::make_unique<im::Importmodul>(*dm, QStringList());
        ui::setMainWindow(&haupt());
        haupt().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt()));
        blatt().ErsterStart();
    }

    void TearDown() override
    {
        // Takes things down in the reverse order: the registered main window belongs to the
        // module, and the module refers to the data module.
        ui::setMainWindow(nullptr);
        modul.reset();
        dm.reset();
        ImportUmgebung::TearDown();
    }

    im::TFo_TarvexImport& haupt() { return modul->Hauptfenster(); }
    im::TFo_Pruefnachweisblatt& blatt() { return modul->Pruefnachweisblatt(); }

    // Clicks the button on the visible toolbar; fails when it is not there or disabled.
    void klicken(const char* name)
    {
        // Sends a real mouse click to the button's widget instead of triggering the action, so a
        // button that is missing from the current toolbar or disabled fails. A failed ASSERT
        // leaves just this helper; the calling test runs on.
        QToolBar* leiste = haupt().SichtbareToolbar();
        ASSERT_NE(leiste, nullptr);
        QAction* aktion = haupt().Schaltflaeche(QLatin1String(name));
        ASSERT_TRUE(leiste->actions().contains(aktion)) << name;
        ASSERT_TRUE(aktion->isEnabled()) << name;
        QTest::mouseClick(leiste->widgetForAction(aktion), Qt::LeftButton);
    }

    // Clicks a check box on its box (a click beside its text does nothing).
    static void ankreuzen(QCheckBox* box)
    {
        ASSERT_NE(box, nullptr);
        // Six pixels from the left edge and at half height, which lies on the box itself.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    // Replaces an editor's text as typed and leaves it with Tab.
    static void eintippen(QLineEdit* editor, const QString& text)
    {
        // Leaving with Tab matters: checks and reformatting that run when the editor is left
        // happen here. If the text is refused, the focus may still be in the editor afterwards.
        editor->setFocus();
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Tab);
    }

    // One list of values per row, so a whole result can be compared with a literal.
    QList<QVariantList> zeilen(const QString& sql) { return Abfragezeilen(dm->AUDaten, sql); }

    // Declared before the data module and the windows, and so destroyed after them: the folder
    // outlasts whatever works in it.
    ImportOrdner ordner;
    ui::TestPresenter presenter;
    std::unique_ptr<im::TDM> dm;
    std::unique_ptr<im::Importmodul> modul;
};

TEST_F(ImportFensterTest, RecordCompletedOnTheFormIsHandedOverWithItsSeal)
{
    starten();
    EXPECT_EQ(haupt().LabelStatusbar->text(), QStringLiteral("Version 3.2.0"));
    // Of the four sample records number 1 has the latest test date, 9 March 2026.
    EXPECT_EQ(blatt().cxDBTextEdit2->text(), QStringLiteral("S-AB 1234")) << "newest test first";

    klicken("But_Aendern");
    ASSERT_TRUE(blatt().blatt().bearbeitet());
    // While a record is being edited, saving is possible and the way to the options is closed.
    EXPECT_TRUE(haupt().Schaltflaeche(QStringLiteral("But_Speichern"))->isEnabled());
    EXPECT_FALSE(haupt().Schaltflaeche(QStringLiteral("But_Optionen"))->isEnabled());

    // A defect turns the result; the check refuses a short identification number with its text.
    ankreuzen(blatt().findChild<QCheckBox*>(QStringLiteral("CB_Mangel03")));
    // One ticked defect is enough to turn "passed" into "not passed" and to take back the seal;
    // the second click on the same box has to restore both.
    EXPECT_TRUE(blatt().CK_NichtBestanden->isChecked());
    EXPECT_FALSE(blatt().CB_Ja->isChecked());
    ankreuzen(blatt().findChild<QCheckBox*>(QStringLiteral("CB_Mangel03")));
    EXPECT_TRUE(blatt().CK_Bestanden->isChecked());
    EXPECT_TRUE(blatt().CB_Ja->isChecked());
    // Six characters, one fewer than the check asks for.
    eintippen(blatt().DBEditFahrzeugIdentNr, QStringLiteral("wdb203"));
    presenter.answer(Button::Ok);
    klicken("But_Speichern");
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages()[0].text, QStringLiteral("Sie müssen mindestens die letzten 7 Zeichen der FIN eingeben."));
    // A refused save leaves the record in edit mode, so the number can be corrected at once.
    EXPECT_TRUE(blatt().blatt().bearbeitet());

    eintippen(blatt().DBEditFahrzeugIdentNr, QStringLiteral("wdb2030461a000001"));
    // Typed in small letters, turned into capitals by the editor.
    EXPECT_EQ(blatt().DBEditFahrzeugIdentNr->text(), QStringLiteral("WDB2030461A000001"));
    klicken("But_Speichern");
    EXPECT_FALSE(blatt().blatt().bearbeitet());
    // The new test's ID is not known beforehand; it is read here and then used to check the rows
    // that refer to it.
    const QVariant id = zeilen(QStringLiteral("SELECT ID FROM AUPruefung")).value(0).value(0);
    EXPECT_EQ(zeilen(QStringLiteral("SELECT FahrzeugKennzeichen, FahrzeugIdentNr, PlaketteJahr, Person FROM AUPruefung")),
              (QList<QVariantList>{{QStringLiteral("S-AB 1234"), QStringLiteral("WDB2030461A000001"), 2026,
                                    QStringLiteral("Müller, Jürgen")}}));
    // The hand-over books one seal as leaving the stock: an amount of -1 with the seal year 2026,
    // tied to the new test.
    EXPECT_EQ(zeilen(QStringLiteral("SELECT Typ, Art, Anzahl, PlakettenJahr, AUPruefungID FROM AUPlaketten")),
              (QList<QVariantList>{{QStringLiteral("NS"), QStringLiteral("AU"), -1, 2026, id}}));
    // The log row written at the import is completed instead of a second one being added.
    // AUPruefungID comes back as text here, hence toString.
    EXPECT_EQ(zeilen(QStringLiteral("SELECT AusgangArt, AUPruefungID FROM LOGIM WHERE TarvexImID = 1")),
              (QList<QVariantList>{{QStringLiteral("A"), id.toString()}}));
    // A record handed over no longer waits in the import table.
    EXPECT_EQ(zeilen(QStringLiteral("SELECT COUNT(*) FROM tarveximp WHERE ID = 1")), (QList<QVariantList>{{0}}));

    // The list shows the three records left, and the open diesel's form offers only its weight classes.
    klicken("But_Tabelle");
    EXPECT_EQ(haupt().LabelStatusbar->text(), QStringLiteral("3 von 3 Prüfnachweise angezeigt."));
    // The filter ignores case and matches from the start of the plate: "s-xy" leaves just "S-XY
    // 77", the second sample record.
    QTest::keyClicks(blatt().E_Kennzeichen, QStringLiteral("s-xy"));
    EXPECT_EQ(haupt().LabelStatusbar->text(), QStringLiteral("1 von 3 Prüfnachweise angezeigt."));
    // Editing from the list opens the form on the record the filter has left, the diesel whose
    // weight class is still open.
    klicken("But_Aendern");
    ASSERT_TRUE(blatt().blatt().bearbeitet());
    EXPECT_EQ(blatt().PE_Fahrzeugart->count(), 3) << "the two weight classes and the open type";
    EXPECT_EQ(blatt().PE_Fahrzeugart->itemText(0), QStringLiteral("Diesel bis 3,5 t. zul.ges.Gew. mit OBD"));
}

// An impossible date is refused where it was typed: the text and the focus stay there, and saving refuses it too.
TEST_F(ImportFensterTest, RefusedDateStaysWhereItWasTyped)
{
    starten();
    klicken("But_Aendern");
    ASSERT_TRUE(blatt().blatt().bearbeitet());
    QLineEdit* datum = blatt().cxDBDateEdit1;
    // Kept to put a valid date back at the end, which shows that the field lets go again.
    const QString gespeichert = datum->text();

    presenter.answer(Button::Ok);
    eintippen(datum, QStringLiteral("31.02.2026"));
    // The first message comes from leaving the field with Tab, before anything is saved.
    EXPECT_EQ(presenter.messageTexts(), QStringList{QStringLiteral("ungültiges Datum")});
    EXPECT_EQ(QApplication::focusWidget(), datum);
    EXPECT_EQ(datum->text(), QStringLiteral("31.02.2026"));
    // Saving checks the date once more, so a second answer is needed.
    presenter.answer(Button::Ok);
    klicken("But_Speichern");
    // One message from leaving the field and one from saving; the record stays in edit mode with
    // the text untouched.
    EXPECT_EQ(presenter.messages().size(), 2);
    EXPECT_TRUE(blatt().blatt().bearbeitet());
    EXPECT_EQ(datum->text(), QStringLiteral("31.02.2026"));
    eintippen(datum, gespeichert);
    // With a valid date Tab moves on, so the refusal does not trap the user in the field.
    EXPECT_NE(QApplication::focusWidget(), datum);
}

// Three tester files of different vehicle types and verdicts, imported from the folder; the form is checked
// value by value against the stored row after every move.
class ImportBlaetternTest : public ImportFensterTest
{
protected:
    // Gives the path without creating the folder; ablegen or the test does that.
    QString importordner() const { return ordner.dir.filePath(QStringLiteral("Import")); }

    // Sample tester files into the import folder.
    void ablegen(std::initializer_list<const char*> namen)
    {
        // Succeeds as well when the folder is there already. The copy below does not overwrite, so
        // a name still lying in the folder fails the helper.
        QDir().mkpath(importordner());
        for (const char* name : namen)
            ASSERT_TRUE(QFile::copy(QStringLiteral(TARVEX_FIXTURES_DIR "/import/") + QLatin1String(name),
                                    QDir(importordner()).filePath(QLatin1String(name))));
    }

    // The parameter is the value of ShowAfterDirImport, which decides what the screen does after
    // the import. No button is pressed: opening the program already reads the folder.
    void importieren(const QByteArray& anzeige)
    {
        const QString import = importordner();
        ablegen({"smoke_obd_neu_nachbesserung.xml", "gas_ol_catalyst_neu_nicht_bestanden.xml",
                 "gas_cl_catalyst_neu_bestanden.xml"});
        // Both sources are answered, so no first-start dialog gets in the way of the import.
        ordner.dir.writeFile(QStringLiteral("tarvexim.Ini"),
                             "[DirImport]\r\nUseDirImport=Y\r\nDir=" + import.toUtf8()
                                 + "\r\n[ASA]\r\nUseASA=N\r\n[Import]\r\nShowAfterDirImport=" + anzeige + "\r\n");
        oeffnen();
        // Checked before the form is compared, because later tests count on three records to move
        // between.
        ASSERT_EQ(zeilen(QStringLiteral("SELECT COUNT(*) FROM tarveximp")), (QList<QVariantList>{{3}}));
    }

    // The ID of the record the form shows, after comparing every value shown with its stored row.
    qint64 formularPruefen(const char* wo)
    {
        SCOPED_TRACE(wo);
        db::Table& t = blatt().blatt().tarvexImport();
        // Zero stands for "no record", which the callers tell apart from a real ID.
        if (t.IsEmpty())
            return 0;
        const qint64 id = t.FieldByName(QStringLiteral("ID")).AsLargeInt();
        // The row is read afresh by its ID and not through the form's own data set, so a form that
        // still shows the values of the previous record is found out.
        db::Query q(dm->AUDaten, QStringLiteral("SELECT * FROM tarveximp WHERE ID = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.Open();
        const auto text = [&](const char* feld) { return q.FieldByName(QLatin1String(feld)).AsString(); };
        const auto zahl = [&](const char* feld) {
            // An empty field becomes -9, which equals neither 0 nor 1. With Mangel10 empty, for
            // instance, both CB_Vor2006 and CB_Ab2006 have to be unticked.
            const db::Field& f = q.FieldByName(QLatin1String(feld));
            return f.IsNull() ? -9 : f.AsInteger();
        };
        const im::TFo_Pruefnachweisblatt& f = blatt();
        EXPECT_EQ(f.cxDBTextEdit2->text(), text("FahrzeugKennzeichen"));
        EXPECT_EQ(f.DBEditFahrzeugIdentNr->text(), text("FahrzeugIdentNr"));
        EXPECT_EQ(f.cxDBDateEdit1->text(), q.FieldByName(QStringLiteral("PruefungDatum")).AsDate().toString(QStringLiteral("dd.MM.yyyy")));
        EXPECT_EQ(f.EditSchluesselNrZu1->text(), text("SchluesselNrZu1"));
        EXPECT_EQ(f.DBEdit5->text(), text("SchluesselNrZu2"));
        EXPECT_EQ(f.DBEdit8->text(), text("SchluesselNrZu3"));
        // The text widget separates lines with a single line feed, while the stored text may hold
        // carriage returns too.
        EXPECT_EQ(f.dxDBMemo1->toPlainText(), text("Erlaeuterung").replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        EXPECT_EQ(f.PE_Fahrzeugart->currentText(), text("FahrzeugArt"));
        EXPECT_EQ(f.ComboPersonal->currentText(), text("Person"));
        // This verdict goes before the stored result: with Mangel01 = 1 and PruefungBestanden = 1,
        // CK_NachReperaturBestanden is ticked and CK_Bestanden is not.
        const bool nachReparatur = zahl("Mangel01") == 1;
        EXPECT_EQ(f.CK_Bestanden->isChecked(), !nachReparatur && zahl("PruefungBestanden") == 1);
        EXPECT_EQ(f.CK_NichtBestanden->isChecked(), !nachReparatur && zahl("PruefungBestanden") == 0);
        EXPECT_EQ(f.CK_NachReperaturBestanden->isChecked(), nachReparatur);
        EXPECT_EQ(f.CB_Ja->isChecked(), zahl("PlaketteZugeteilt") == 1);
        EXPECT_EQ(f.CB_Nein->isChecked(), zahl("PlaketteZugeteilt") == 0);
        EXPECT_EQ(f.CB_Vor2006->isChecked(), zahl("Mangel10") == 0);
        EXPECT_EQ(f.CB_Ab2006->isChecked(), zahl("Mangel10") == 1);
        EXPECT_EQ(f.CB_NP_OBDFahrzeug->isChecked(), zahl("NichtPruefbarOBD") == 1);
        int boxen = 0;
        for (const QCheckBox* box : f.GB_Maengel->findChildren<QCheckBox*>()) {
            // Each defect box names its database column in the property "Feld"; boxes without it
            // have no column to be compared with.
            const QString feld = box->property("Feld").toString();
            if (feld.isEmpty())
                continue;
            ++boxen;
            const int wert = zahl(feld.toLatin1().constData());
            // MangelSicht works the other way round: its box is ticked at 0, the others at 1. An
            // empty field leaves the box unticked in both cases.
            EXPECT_EQ(box->isChecked(), feld == QStringLiteral("MangelSicht") ? wert == 0 : wert == 1) << feld.toStdString();
        }
        // Without this the loop would pass unnoticed if no box carried the property.
        EXPECT_GT(boxen, 0);
        return id;
    }
};

TEST_F(ImportBlaetternTest, FormShowsTheRecordItStandsOnAfterEveryMove)
{
    importieren("VIEW");
    // Collects the IDs shown; a set counts each record once, however often the walk passes it.
    QSet<qint64> gesehen{formularPruefen("after the import")};
    // First to one end and then to the other, so the result does not depend on where the import
    // left the form.
    while (haupt().Schaltflaeche(QStringLiteral("But_Zurueck"))->isEnabled()) {
        klicken("But_Zurueck");
        gesehen << formularPruefen("Zurück");
    }
    while (haupt().Schaltflaeche(QStringLiteral("But_Vorwaerts"))->isEnabled()) {
        klicken("But_Vorwaerts");
        gesehen << formularPruefen("Vorwärts");
    }
    // Three different IDs mean that each record was reached, not merely that the buttons could be
    // pressed three times.
    EXPECT_EQ(gesehen.size(), 3);

    // The walk ended on the last record, so one step back gives the middle one, which has a
    // neighbour on either side when it is deleted.
    klicken("But_Zurueck");
    const qint64 geloescht = formularPruefen("Zurück");
    presenter.answer(Button::Ja);
    klicken("But_Loeschen");
    EXPECT_EQ(presenter.messages().back().text, QStringLiteral("Möchten Sie das Prüfnachweisblatt wirklich löschen?"));
    const qint64 danach = formularPruefen("after the deletion");
    // The form has to move on to a record that exists, neither keeping the deleted one nor going
    // empty.
    EXPECT_NE(danach, geloescht);
    EXPECT_NE(danach, 0);
    // klicken fails on a disabled button, so this also demands that the form now stands behind the
    // other remaining record.
    klicken("But_Zurueck");
    EXPECT_NE(formularPruefen("Zurück after the deletion"), danach);
}

// Whatever the screen shows after an import, it stands on a waiting record.
TEST_F(ImportBlaetternTest, AfterAnImportTheScreenStandsOnAWaitingRecord)
{
    importieren("NOTHING");
    EXPECT_NE(formularPruefen("after the import"), 0);
    EXPECT_FALSE(blatt().cxDBTextEdit2->text().isEmpty());
    // With three records waiting, at least one direction must be open wherever the form stands.
    EXPECT_TRUE(haupt().Schaltflaeche(QStringLiteral("But_Vorwaerts"))->isEnabled()
                || haupt().Schaltflaeche(QStringLiteral("But_Zurueck"))->isEnabled());
}

// A fresh program folder as a workshop meets it: the first start's questions, the options saved as shown,
// then a folder of tester files imported.
TEST_F(ImportBlaetternTest, FirstStartOptionsSavedUnchangedThenAnImportShowsItsRecord)
{
    const QString import = importordner();
    QDir().mkpath(import);
    const auto weiter = [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("But_Ok"))->click(); };
    // Handlers are used up one per dialog in the order they are queued, so this sequence is also
    // the expected order of the questions.
    presenter.onDialog([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("Dlg_ErsterStart"));
        // Choosing the folder as a source without naming one is what brings up the dialog for the
        // missing folder.
        d.findChild<QCheckBox*>(QStringLiteral("dxCheckEdit1"))->setChecked(true);
        weiter(d);
    });
    presenter.onDialog([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("Dlg_FehlendesVerzeichnis"));
        d.findChild<QLineEdit*>(QStringLiteral("cxButtonEdit1"))->setText(import);
        weiter(d);
    });
    presenter.onDialog(weiter); // automatic hand-over stays off
    presenter.onDialog(weiter); // installation complete
    // No settings file has been written to the program folder by the test, so the questions do
    // come.
    oeffnen();
    EXPECT_EQ(presenter.dialogs(), (QStringList{QStringLiteral("Dlg_ErsterStart"), QStringLiteral("Dlg_FehlendesVerzeichnis"),
                                                QStringLiteral("Dlg_Automatische_Uebergabe"),
                                                QStringLiteral("Dlg_InstallationAbgeschlossen")}));

    klicken("But_Optionen");
    auto* optionen = haupt().findChild<im::TFo_Optionen*>();
    ASSERT_NE(optionen, nullptr);
    const QString ansicht = QStringLiteral("die letzte Prüfung in der Eingabemaske im Ansichtsmodus anzeigen");
    // The display text belongs to the stored value VIEW, which the file is checked for further
    // down.
    for (const QComboBox* verhalten : {optionen->cxComboBox3, optionen->cxComboBox4, optionen->cxComboBox5})
        EXPECT_EQ(verhalten->currentText(), ansicht) << verhalten->objectName().toStdString();
    // Saved without touching a field: the values written must be the ones shown, not empty or
    // shifted to another choice.
    klicken("But_Aendern");
    klicken("But_Speichern");
    klicken("But_Schliessen");
    // Read from the disk, so the check does not rely on what the windows hold in memory.
    const ini::IniFile ini(ordner.dir.filePath(QStringLiteral("tarvexim.Ini")));
    for (const char* schluessel : {"ShowAfterFileImport", "ShowAfterDirImport", "ShowAfterASAImport"})
        EXPECT_EQ(ini.readString(u"Import", QString::fromLatin1(schluessel)), QStringLiteral("VIEW")) << schluessel;

    // Put there only now, so the opening above found an empty folder and this click does the
    // import.
    ablegen({"smoke_obd_neu_nachbesserung.xml", "gas_cl_catalyst_neu_bestanden.xml"});
    klicken("But_Import");
    EXPECT_EQ(zeilen(QStringLiteral("SELECT COUNT(*) FROM tarveximp")), (QList<QVariantList>{{2}}));
    // VIEW means that the form is in front after the import, not the list.
    EXPECT_EQ(blatt().dxPageControl1->currentWidget(), blatt().Tab_Bearbeiten);
    EXPECT_NE(formularPruefen("after the import"), 0);
    EXPECT_FALSE(blatt().cxDBTextEdit2->text().isEmpty());
}

// The first start on a settings file the user may not write, which holds the defaults but not the answers:
// the answers serve this run (also after the settings are read again), one note says they cannot be kept,
// the folder is imported, and the file stays as it was, so that the next start asks again.
TEST_F(ImportBlaetternTest, FirstStartOnAReadOnlySettingsFileGoesOnWithTheAnswers)
{
    const QString import = importordner();
    // The files are in place before the program opens, so the import has to work on the folder
    // named in the answers alone.
    ablegen({"smoke_obd_neu_nachbesserung.xml", "gas_cl_catalyst_neu_bestanden.xml"});
    const QString datei = ordner.dir.filePath(QStringLiteral("tarvexim.Ini"));
    // Holds the usual defaults but neither UseDirImport nor UseASA, so the first start has to ask.
    ordner.dir.writeFile(QStringLiteral("tarvexim.Ini"), beispiel::ImportIniOhneAntworten);
    QFile::setPermissions(datei, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    const auto weiter = [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("But_Ok"))->click(); };
    presenter.onDialog([&](QDialog& d) {
        d.findChild<QCheckBox*>(QStringLiteral("dxCheckEdit1"))->setChecked(true);
        weiter(d);
    });
    presenter.answer([&](const ui::Message& m) {
        EXPECT_EQ(m.icon, ui::Icon::Warning);
        EXPECT_EQ(m.caption, QStringLiteral("Tarvex - Importmodul"));
        // The note has to name the file, so that the user knows which one is meant, and to say
        // that the answers hold for this run.
        EXPECT_TRUE(m.text.contains(QDir::toNativeSeparators(datei))) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(QStringLiteral("für diesen Programmlauf"))) << m.text.toStdString();
        return Button::Ok;
    });
    presenter.onDialog([&](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("cxButtonEdit1"))->setText(import);
        weiter(d);
    });
    presenter.onDialog([&](QDialog& d) {
        // The one answer here that differs from the default; it is looked for again below as
        // CompleteToTarvex.
        d.findChild<QCheckBox*>(QStringLiteral("CB_PruefungenWeiter"))->setChecked(true);
        weiter(d);
    });
    presenter.onDialog(weiter);
    oeffnen();

    EXPECT_EQ(presenter.dialogs(), (QStringList{QStringLiteral("Dlg_ErsterStart"), QStringLiteral("Dlg_FehlendesVerzeichnis"),
                                                QStringLiteral("Dlg_Automatische_Uebergabe"),
                                                QStringLiteral("Dlg_InstallationAbgeschlossen")}));
    EXPECT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(zeilen(QStringLiteral("SELECT COUNT(*) FROM tarveximp")), (QList<QVariantList>{{2}}));
    // RenameAfterRead=BAK is in the settings, so the new endings show that both files were taken
    // in.
    EXPECT_EQ(QDir(import).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("gas_cl_catalyst_neu_bestanden.BAK"), QStringLiteral("smoke_obd_neu_nachbesserung.BAK")}));

    // Closing the options reads the settings again; the answers still stand, the hand-over answer too.
    klicken("But_Optionen");
    klicken("But_Schliessen");
    // The file does not hold these values, so they can only come from the answers kept in memory.
    EXPECT_EQ(blatt().blatt().einstellungen().UseDirImport, QStringLiteral("Y"));
    EXPECT_EQ(blatt().blatt().einstellungen().Dir, import);
    EXPECT_TRUE(blatt().blatt().einstellungen().CompleteToTarvex);
    // A name not used before; its record makes the count three, so the folder from the answers
    // still serves.
    ablegen({"gas_ol_catalyst_neu_nicht_bestanden.xml"});
    klicken("But_Import");
    EXPECT_EQ(zeilen(QStringLiteral("SELECT COUNT(*) FROM tarveximp")), (QList<QVariantList>{{3}}));
    EXPECT_EQ(presenter.messages().size(), 1) << "told once";
    // Compared byte for byte: neither the answers nor the visit to the options may have written to
    // it.
    EXPECT_EQ(ordner.lesen(QStringLiteral("tarvexim.Ini")), beispiel::ImportIniOhneAntworten);
}

// A start on a settings file it cannot use says so once, however many of its steps find that out: a
// read-only file without its defaults and answers, or a file that cannot be read, of which the note says why
// and that the defaults are used. The first start's questions still come, and their answers serve this run.
TEST_F(ImportBlaetternTest, ASettingsFileItCannotUseIsReportedOncePerStart)
{
    const QString datei = ordner.dir.filePath(QStringLiteral("tarvexim.Ini"));
    const QString keineDatei = QStringLiteral("Sie ist keine gewöhnliche Datei.");
    // Each case puts its own kind of obstacle in the place of the settings file. The reason picks
    // the expected text: empty for a file that can be read but not written, else the sentence that
    // explains why reading failed.
    const struct
    {
        const char* fall;
        std::function<void()> anlegen;
        QString grund; // none: the file can be read but not written
    } faelle[] = {
        {"read-only without defaults and answers",
         [&] {
             ordner.dir.writeFile(QStringLiteral("tarvexim.Ini"), "[Import]\r\nTimer=0\r\n");
             QFile::setPermissions(datei, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
         },
         {}},
        {"pipe", [&] { sonderdatei::anlegen(datei, sonderdatei::Art::Pipe); }, keineDatei},
        {"folder", [&] { QDir().mkdir(datei); }, keineDatei},
        {"100 MB", [&] { sonderdatei::anlegen(datei, sonderdatei::Art::Riesig); },
         QStringLiteral("Sie ist größer als 1.048.576 Bytes.")},
    };
    const auto weiter = [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("But_Ok"))->click(); };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // The obstacle has to be there before the program opens, as the settings are read during
        // the start.
        f.anlegen();
        // Answer and handlers are used up by each start and so are queued anew in each round.
        presenter.answer(Button::Ok);
        presenter.onDialog([&](QDialog& d) {
            d.findChild<QCheckBox*>(QStringLiteral("dxCheckEdit1"))->setChecked(true);
            weiter(d);
        });
        presenter.onDialog([&](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("cxButtonEdit1"))->setText(importordner());
            weiter(d);
        });
        presenter.onDialog(weiter);
        presenter.onDialog(weiter);
        // The presenter keeps its messages over all rounds, so the difference is what counts.
        const qsizetype vorher = presenter.messages().size();
        oeffnen();

        // Exactly one more, though reading the settings, filling in defaults and keeping the
        // answers can each run into the same obstacle.
        ASSERT_EQ(presenter.messages().size(), vorher + 1);
        const ui::Message& m = presenter.messages().last();
        EXPECT_EQ(m.caption, QStringLiteral("Tarvex - Importmodul"));
        if (f.grund.isEmpty())
            EXPECT_TRUE(m.text.startsWith(QStringLiteral("Die Einstellungsdatei \"%1\" kann nicht geschrieben werden.")
                                              .arg(QDir::toNativeSeparators(datei))))
                << m.text.toStdString();
        else
            EXPECT_EQ(m.text, QStringLiteral("Die Einstellungsdatei \"%1\" kann nicht gelesen werden: %2\r\n\r\n"
                                             "Das Importmodul arbeitet mit den Standardeinstellungen. Geänderte "
                                             "Einstellungen können erst gespeichert werden, wenn die Datei gelesen "
                                             "werden kann.")
                                  .arg(QDir::toNativeSeparators(datei), f.grund));
        // Even without a usable file the answers of the first start are in force.
        EXPECT_EQ(blatt().blatt().einstellungen().UseDirImport, QStringLiteral("Y"));
        EXPECT_EQ(blatt().blatt().einstellungen().Dir, importordner());

        // The same order as in TearDown, since the next round opens the program again in the same
        // test.
        ui::setMainWindow(nullptr);
        modul.reset();
        dm.reset();
        // The read-only case is made writable before it is removed. The last call is for the
        // folder case, which QFile::remove cannot delete; where no folder exists, it does nothing.
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(datei);
        QDir(datei).removeRecursively();
    }
}

TEST_F(ImportFensterTest, OptionsAreSavedAndReadBack)
{
    starten();
    klicken("But_Optionen");
    // Looked up only after the click, since the options form is created when it is opened.
    auto* optionen = haupt().findChild<im::TFo_Optionen*>();
    ASSERT_NE(optionen, nullptr);
    EXPECT_FALSE(optionen->cxGroupBox1->isEnabled());
    klicken("But_Aendern");
    ASSERT_TRUE(optionen->cxGroupBox1->isEnabled());

    // Ticks the folder import while no folder is given, a combination that cannot be saved.
    ankreuzen(optionen->dxCheckEdit1);
    presenter.answer(Button::Ok);
    klicken("But_Speichern");
    EXPECT_EQ(presenter.messages().back().text,
              QStringLiteral("Wenn Sie Prüfnachweise per Dateiübergabe importieren \r\nmüssen Sie das Verzeichnis angeben."));
    // The refusal keeps the form in edit mode, so the folder can be added without starting over.
    EXPECT_TRUE(optionen->Bearbeiten());

    const QString import = ordner.dir.filePath(QStringLiteral("Import"));
    QDir().mkpath(import);
    optionen->cxButtonEdit1->setText(import);
    ankreuzen(optionen->dxCheckEdit4);
    optionen->cxSpinEdit1->setValue(30);
    // The display text "keine Aktion" is stored as NOTHING, which is checked below.
    optionen->cxComboBox4->setCurrentIndex(optionen->cxComboBox4->findText(QStringLiteral("keine Aktion")));
    optionen->cxPageControl1->setCurrentIndex(1);
    QTest::mouseClick(optionen->But_Add, Qt::LeftButton);
    QTest::keyClicks(optionen->E_Name, QStringLiteral("Azubi"));
    // Leaves the name editor for the person list; one step down selects the only person in the
    // sample data, with ID 1.
    optionen->CB_VerantwPerson->setFocus();
    QTest::keyClick(optionen->CB_VerantwPerson, Qt::Key_Down);
    klicken("But_Speichern");
    EXPECT_FALSE(optionen->Bearbeiten());

    // Read through a new IniFile, so the values really come from the disk.
    const im::ImportEinstellungen e =
        im::ImportEinstellungenLesen(ini::IniFile(ordner.dir.filePath(QStringLiteral("tarvexim.Ini"))));
    EXPECT_EQ(e.UseDirImport, QStringLiteral("Y"));
    EXPECT_EQ(e.Dir, import);
    EXPECT_EQ(e.Timer, 30);
    EXPECT_EQ(e.ShowAfterDirImport, QStringLiteral("NOTHING"));
    // The sample row is there first, so the new name follows it in order of the IDs.
    EXPECT_EQ(zeilen(QStringLiteral("SELECT name, personal_id FROM audpzuvp ORDER BY id")),
              (QList<QVariantList>{{QStringLiteral("jmueller"), 1}, {QStringLiteral("Azubi"), 1}}));

    // Closing the options reads the settings again: the folder is polled every 30 seconds.
    klicken("But_Schliessen");
    EXPECT_EQ(haupt().AktuelleMaske, &blatt());
    EXPECT_EQ(blatt().blatt().einstellungen().Dir, import);
    EXPECT_TRUE(blatt().Timer2.isActive());
    // The setting is in seconds and the timer counts in milliseconds: 30 * 1000 = 30000.
    EXPECT_EQ(blatt().Timer2.interval(), 30000);
    EXPECT_TRUE(haupt().Schaltflaeche(QStringLiteral("But_Import"))->isVisible());
}

// After the warning on a name that is there already the list is as before, and saving saves.
TEST_F(ImportFensterTest, RefusedOperatorNameLeavesTheListUsable)
{
    starten();
    klicken("But_Optionen");
    auto* optionen = haupt().findChild<im::TFo_Optionen*>();
    ASSERT_NE(optionen, nullptr);
    klicken("But_Aendern");
    optionen->cxPageControl1->setCurrentIndex(1);
    QTest::mouseClick(optionen->But_Add, Qt::LeftButton);
    // Differs from the sample entry "jmueller" in case alone, which already counts as the same
    // name.
    QTest::keyClicks(optionen->E_Name, QStringLiteral("JMueller"));
    presenter.answer(Button::Ok);
    // The name is checked when its editor loses the focus, so the answer has to be queued before
    // this line.
    optionen->CB_VerantwPerson->setFocus();
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages()[0].text, QStringLiteral("Die durchführende Person \"JMueller\" ist bereits vorhanden."));
    // The row that "Hinzufügen" had made is gone again; just the sample entry is left.
    EXPECT_EQ(optionen->TV_VeraPers->model()->rowCount(), 1);

    klicken("But_Speichern");
    EXPECT_EQ(presenter.messages().size(), 1) << "saving asks nothing";
    EXPECT_FALSE(optionen->Bearbeiten());
    // The table holds what it held before, without a second spelling of the name and without an
    // empty row.
    EXPECT_EQ(zeilen(QStringLiteral("SELECT name, personal_id FROM audpzuvp")),
              (QList<QVariantList>{{QStringLiteral("jmueller"), 1}}));
}

// The mapping typed first and then added with "Hinzufügen" is saved, by "Speichern" as by "Ja" to the close
// question: the empty row that "Hinzufügen" leaves for the next name is no row of the mapping.
TEST_F(ImportFensterTest, OperatorTypedThenAddedIsSaved)
{
    starten();
    // Both ways of saving run one after the other in the same windows, which also opens the
    // options a second time.
    for (const bool perSchliessen : {false, true}) {
        SCOPED_TRACE(perSchliessen ? "Schließen, Ja" : "Speichern");
        // Starts each round with an empty table, so the single row expected at the end can only
        // come from this round.
        dm->AUDaten.ExecuteDirect(QStringLiteral("DELETE FROM audpzuvp"));
        klicken("But_Optionen");
        auto* optionen = haupt().findChild<im::TFo_Optionen*>();
        ASSERT_NE(optionen, nullptr);
        klicken("But_Aendern");
        optionen->cxPageControl1->setCurrentIndex(1);
        // Typed before "Hinzufügen" is pressed, the reverse of the usual order; the button then
        // has to keep this entry.
        eintippen(optionen->E_Name, QStringLiteral("Azubi"));
        optionen->CB_VerantwPerson->setFocus();
        QTest::keyClick(optionen->CB_VerantwPerson, Qt::Key_Down);
        QTest::mouseClick(optionen->But_Add, Qt::LeftButton);
        // The list may catch up only once events are processed, so the test waits for the name
        // before it saves.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return optionen->TV_VeraPers->model()->index(0, 0).data().toString() == QStringLiteral("Azubi");
        }));

        // Messages add up over both rounds; saving may add none, closing exactly one.
        const int boxen = int(presenter.messages().size());
        if (perSchliessen) {
            presenter.answer(Button::Ja);
            klicken("But_Schliessen");
            EXPECT_EQ(presenter.messages().size(), boxen + 1);
            EXPECT_EQ(presenter.messages().back().text, QStringLiteral("Möchten Sie Ihre Eingaben speichern?"));
            EXPECT_EQ(haupt().AktuelleMaske, &blatt());
        } else {
            klicken("But_Speichern");
            EXPECT_EQ(presenter.messages().size(), boxen) << presenter.messageTexts().join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(optionen->Bearbeiten());
            klicken("But_Schliessen");
        }
        EXPECT_EQ(zeilen(QStringLiteral("SELECT name, personal_id FROM audpzuvp")),
                  (QList<QVariantList>{{QStringLiteral("Azubi"), 1}}));
        // The old form may outlive the click for a moment. Without the wait the next round could
        // find it instead of the new one.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !haupt().findChild<im::TFo_Optionen*>(); }));
    }
}

// The import tool's number and date fields refuse what they cannot take as typed: the seconds of the options are
// not saved, the reorganisation deletes nothing, the first start's date question stays open.
TEST_F(ImportFensterTest, NumbersAndDatesThatCannotBeTakenAreRefusedNotChanged)
{
    starten();
    // An old log row as a witness: it must still be there after the refused reorganisation.
    dm->AUDaten.ExecuteDirect(QStringLiteral("INSERT INTO LOGIM (EingangDatum, TarvexImID) VALUES ('2023-03-10', 101)"));
    const QString zuKurz = QStringLiteral("Der Wert 4 liegt außerhalb des erlaubten Bereichs von 36 bis 999.");

    klicken("But_Optionen");
    auto* optionen = haupt().findChild<im::TFo_Optionen*>();
    ASSERT_NE(optionen, nullptr);
    klicken("But_Aendern");
    // Taken before anything is typed, to prove that the refused save left the file alone.
    const QByteArray ini = ordner.lesen(QStringLiteral("tarvexim.Ini"));
    optionen->cxSpinEdit1->setFocus();
    // Selected first, so that the typed characters replace the value instead of being added to it.
    optionen->cxSpinEdit1->selectAll();
    QTest::keyClicks(optionen->cxSpinEdit1, QStringLiteral("-5"));
    // The field shows what was typed and does not silently bring it to its lower limit of 10.
    EXPECT_EQ(optionen->cxSpinEdit1->text(), QStringLiteral("-5"));
    presenter.answer(Button::Ok);
    klicken("But_Speichern");
    EXPECT_EQ(presenter.messageTexts().last(),
              QStringLiteral("Der Wert -5 liegt außerhalb des erlaubten Bereichs von 10 bis 3600."));
    EXPECT_TRUE(optionen->Bearbeiten());
    EXPECT_EQ(ordner.lesen(QStringLiteral("tarvexim.Ini")), ini) << "nothing saved";
    // The focus goes to the refused field, where the correction is due.
    EXPECT_EQ(QApplication::focusWidget(), optionen->cxSpinEdit1);
    // A value inside the range gets through, so one refusal does not block later saves; it also
    // ends edit mode before the reorganisation is opened.
    optionen->cxSpinEdit1->setValue(30);
    klicken("But_Speichern");
    EXPECT_FALSE(optionen->Bearbeiten());

    // Runs while the dialog is open. The cast relies on But_Reorg bringing up this dialog first.
    presenter.onDialog([&zuKurz, this](QDialog& d) {
        auto& reorg = static_cast<im::TDlg_Reorg&>(d);
        reorg.dxSpinEdit1->setFocus();
        reorg.dxSpinEdit1->selectAll();
        QTest::keyClicks(reorg.dxSpinEdit1, QStringLiteral("4"));
        presenter.answer(Button::Ok);
        reorg.But_Ok->click();
        // A refused number must not close the dialog, and the text stays for correction.
        EXPECT_TRUE(reorg.isVisible());
        EXPECT_EQ(presenter.messageTexts().last(), zuKurz);
        EXPECT_EQ(reorg.dxSpinEdit1->text(), QStringLiteral("4"));
        // Leaves the dialog without the reorganisation, so no further dialog needs a handler.
        reorg.BitBtn2->click();
    });
    klicken("But_Reorg");
    EXPECT_EQ(zeilen(QStringLiteral("SELECT COUNT(*) FROM LOGIM WHERE TarvexImID = 101")), (QList<QVariantList>{{1}}));

    im::TDlg_AsaDatum asa;
    // Shown directly and not through the presenter, so the test itself can type and click while it
    // is open.
    asa.show();
    asa.dxDateEdit1->setFocus();
    // Only digits are typed; the field adds the dots, which gives 31.02.2026.
    QTest::keyClicks(asa.dxDateEdit1, QStringLiteral("31022026"));
    presenter.answer(Button::Ok);
    asa.But_Ok->click();
    EXPECT_TRUE(asa.isVisible()) << "an impossible date is not taken as none";
    EXPECT_EQ(presenter.messageTexts().last(), QStringLiteral("ungültiges Datum"));
    EXPECT_EQ(asa.dxDateEdit1->text(), QStringLiteral("31.02.2026"));
    // The same field then takes a real date, closes the dialog and hands the date over.
    asa.dxDateEdit1->selectAll();
    QTest::keyClicks(asa.dxDateEdit1, QStringLiteral("28022026"));
    asa.But_Ok->click();
    EXPECT_FALSE(asa.isVisible());
    EXPECT_EQ(asa.Datum(), QDate(2026, 2, 28));
}

TEST_F(ImportFensterTest, ReorganisationDeletesTheLogRowsUpToTheCutOff)
{
    starten();
    // The two rows lie one day apart on either side of the cut-off, so an error of a day in either
    // direction changes the result.
    dm->AUDaten.ExecuteDirect(QStringLiteral("INSERT INTO LOGIM (EingangDatum, TarvexImID) VALUES "
                                             "('2023-03-10', 101), ('2023-03-11', 102)"));
    klicken("But_Optionen");
    presenter.onDialog([](QDialog& d) {
        auto& reorg = static_cast<im::TDlg_Reorg&>(d);
        // The dialog opens with 36, the smallest value it allows.
        EXPECT_EQ(reorg.dxSpinEdit1->value(), 36);
        reorg.But_Ok->click();
    });
    // The second dialog reports success and just has to be closed.
    presenter.onDialog([](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("But_Ok"))->click(); });
    klicken("But_Reorg");
    EXPECT_EQ(presenter.dialogs(), (QStringList{QStringLiteral("Dlg_Reorg"), QStringLiteral("Dlg_ReorgErfolgreich")}));
    // The condition leaves out the sample log rows, whose numbers are all below 100. Of the two
    // added rows the later one stays.
    EXPECT_EQ(zeilen(QStringLiteral("SELECT TarvexImID FROM LOGIM WHERE TarvexImID > 100")), (QList<QVariantList>{{102}}));
    // The import records themselves are not touched: all four are still there.
    EXPECT_EQ(blatt().blatt().tarvexImport().RecordCount(), 4) << "the screen's data sets are open again";
}

TEST_F(ImportFensterTest, ReceiverHandsOverADroppedResultAndDeletesAnotherKind)
{
    // Writing the placeholder creates the inbox before the receiver starts.
    ordner.dir.writeFile(QStringLiteral("asanetwork/inbox/.keep"), {});
    // The receiver is on and has its last date, so no question about it comes up. NOTHING keeps
    // the screen where it is when a result arrives.
    starten("[Import]\r\nShowAfterFileImport=NOTHING\r\n", "UseASA=Y\r\nLastDate=01.03.2026\r\n");
    im::TFo_Asa& asa = modul->Empfaenger();
    // The receiver starts on its own and may take a while, hence up to 30 seconds. isVisibleTo
    // asks whether the picture is hidden within the window, not whether the window is on screen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return haupt().ImageAktiv->isVisibleTo(&haupt()); }, 30000));
    EXPECT_TRUE(haupt().PanelImages->isVisibleTo(&haupt()));
    // A running receiver cannot be started a second time.
    EXPECT_FALSE(asa.btnStartImport->isEnabled());

    const QString spool = im::AwnSpool::Spoolordner(ordner.path());
    // Drops a result the way a sender does: the result file first, then the notice about it.
    const auto ablegen = [&](const QString& name, const QString& datentyp, const QByteArray& inhalt) {
        ordner.dir.writeFile(QStringLiteral("asanetwork/inbox/") + name + QStringLiteral(".xml"), inhalt);
        ordner.dir.writeFile(QStringLiteral("asanetwork/inbox/") + name + QStringLiteral(".nachricht.tmp"),
                             QStringLiteral("Art=F\nStatus=3\nDatentyp=%1\nDatei=%2.xml\n").arg(datentyp, name).toUtf8());
        // The notice gets its final name only when it is complete, so the receiver cannot pick up
        // a half-written one. This works because the spool folder is the inbox written to above.
        QFile::rename(QDir(spool).filePath(name + QStringLiteral(".nachricht.tmp")),
                      QDir(spool).filePath(name + QStringLiteral(".nachricht")));
    };
    Ergebnisdatei datei;
    datei.Kennzeichen = QStringLiteral("HH-AS 1");
    // The two notices differ in their data type: AWNTXEM is imported, AWNTXBR is not.
    ablegen(QStringLiteral("au"), QStringLiteral("AWNTXEM"), datei.xml());
    ablegen(QStringLiteral("bremse"), QStringLiteral("AWNTXBR"), "<RESULTS/>");
    // Both result files have to disappear, the ignored one too, so that it is not looked at again
    // and again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QDir(spool).entryList({QStringLiteral("*.xml")}).isEmpty(); }, 30000));
    // The sample records have the IDs 1 to 4, so this sees the new record alone; its log row names
    // the source "D".
    EXPECT_EQ(zeilen(QStringLiteral("SELECT tarveximp.FahrzeugKennzeichen, EingangQuelle FROM tarveximp JOIN LOGIM "
                                    "ON TarvexImID = tarveximp.ID WHERE tarveximp.ID > 4")),
              (QList<QVariantList>{{QStringLiteral("HH-AS 1"), QStringLiteral("D")}}));
    // Exactly one entry, naming the data type that was ignored.
    EXPECT_TRUE(asa.lbxActionLog->findItems(QStringLiteral("Andere Ergebnisse, wurden ignoriert (AWNTXBR)"),
                                            Qt::MatchExactly)
                    .size()
                == 1);

    // Stopping swaps the two pictures and makes the start button usable again.
    asa.btnStopImportClick();
    EXPECT_TRUE(haupt().ImageInaktiv->isVisibleTo(&haupt()));
    EXPECT_TRUE(asa.btnStartImport->isEnabled());
}

// The window on the workshop's screen: its own size (800 x 600 at 96 dpi, grown with the density) where the
// screen has room for it, else the screen's free area; it keeps that size when a record shows, after a
// hand-over and with the options, each screen opens at its top, every control can be reached, the screen area
// scrolls sideways only in a window narrower than its own width, and the list shows the workshops' plates and
// VINs whole.
class ImportfensterGroesseTest : public ImportFensterTest
{
protected:
    // The program's font.
    void SetUp() override
    {
        // Before the base class and thus before any window exists, since the windows take their
        // measures from the font.
        ui::setupFont();
        ImportFensterTest::SetUp();
    }
    void TearDown() override
    {
        ImportFensterTest::TearDown();
        // The font belongs to the whole application; without this, later tests in the same process
        // would run with it.
        QApplication::setFont(m_schrift);
    }
    // Initialised when the fixture is constructed, which is before SetUp changes the font.
    const QFont m_schrift = QApplication::font();

    // The checks that hold for each screen; the text says in a failure which step the window was
    // at.
    void passt(const char* wo)
    {
        // Handling one layout request can post another, for a widget further out or in, so several
        // rounds are run before anything is measured.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        auto* bereich = haupt().findChild<QScrollArea*>(QStringLiteral("MaskenBereich"));
        ASSERT_NE(bereich, nullptr) << wo;
        // In a narrower window sideways scrolling is allowed, so this is skipped there.
        if (haupt().width() >= eigeneGroesse().width()) {
            EXPECT_EQ(bereich->horizontalScrollBar()->maximum(), 0)
                << wo << ": the screen is " << bereich->widget()->minimumSizeHint().width() - bereich->viewport()->width()
                << " px wider than the window";
        }
        for (const QString& teil : UnerreichbareBedienelemente(haupt()))
            ADD_FAILURE() << wo << ": " << teil.toStdString();
        const QString heraus = FensterRagtHeraus(haupt());
        EXPECT_TRUE(heraus.isEmpty()) << wo << ": " << heraus.toStdString();
        for (QTableView* liste : haupt().AktuelleMaske->findChildren<QTableView*>()) {
            // A list on a page that is not shown has no layout worth measuring.
            if (liste->isVisible())
                GanzeWerte(*liste, wo, false);
        }
        QToolBar* leiste = haupt().SichtbareToolbar();
        ASSERT_NE(leiste, nullptr);
        for (QAction* aktion : leiste->actions()) {
            // Separators and actions without a name are no buttons of their own. A button that
            // does not fit is hidden by the toolbar, which the check below notices.
            if (aktion->isVisible() && !aktion->isSeparator() && !aktion->objectName().isEmpty()) {
                EXPECT_TRUE(leiste->widgetForAction(aktion)->isVisible())
                    << wo << ": " << aktion->objectName().toStdString() << " is behind the overflow button";
            }
        }
    }

    QSize eigeneGroesse()
    {
        // At 96 dpi the factor is 1 and the size 800 x 600; at 120 dpi it is 1.25, which gives
        // 1000 x 750.
        const double faktor = haupt().logicalDpiX() / 96.0;
        return {qRound(800 * faktor), qRound(600 * faktor)};
    }
};

TEST_F(ImportfensterGroesseTest, KeepsItsSizeAndEveryControlCanBeReached)
{
    // Results come from a folder: the toolbar holds the button "Import" as well.
    const QString import = ordner.dir.filePath(QStringLiteral("Import"));
    QDir().mkpath(import);
    ordner.dir.writeFile(QStringLiteral("tarvexim.Ini"),
                         "[DirImport]\r\nUseDirImport=Y\r\nDir=" + import.toUtf8() + "\r\n[ASA]\r\nUseASA=N\r\n");
    oeffnen([this] {
        beispiel::importdatensaetze(dm->AUDaten);
        // Puts long plates and identification numbers with wide letters into two records, so the
        // columns of the list have to make room for them.
        dm->AUDaten.ExecuteDirect(QStringLiteral(
            "UPDATE tarveximp SET FahrzeugKennzeichen = 'DÜW-MW 999', FahrzeugIdentNr = 'WF0AXXWPMAHA12345' "
            "WHERE ID = 2; UPDATE tarveximp SET FahrzeugKennzeichen = 'WES-AB 123H', "
            "FahrzeugIdentNr = 'GEY3XDEMWGCGWPMCZ' WHERE ID = 3"));
    });
    // The size after opening is the measure for all later comparisons, whether the window is
    // maximised or not.
    const QSize groesse = haupt().size();
    // Read by the test that starts this one in a program of its own: the line shows there that
    // this test really ran.
    std::printf("IMPORTFENSTER %s %dx%d\n", haupt().isMaximized() ? "maximiert" : "normal", groesse.width(),
                groesse.height());
    // Where the window is not maximised, its smallest and largest size are both its own size, so
    // it cannot be resized.
    if (!haupt().isMaximized()) {
        EXPECT_EQ(groesse, eigeneGroesse());
        EXPECT_EQ(haupt().minimumSize(), groesse);
        EXPECT_EQ(haupt().maximumSize(), groesse);
    }
    EXPECT_TRUE(haupt().Schaltflaeche(QStringLiteral("But_Import"))->isVisible());
    passt("record");
    klicken("But_Tabelle");
    passt("list");
    // The same button leads back from the list to the form.
    klicken("But_Tabelle");

    auto* bereich = haupt().findChild<QScrollArea*>(QStringLiteral("MaskenBereich"));
    ASSERT_NE(bereich, nullptr);
    // Scrolled to the bottom on purpose: only then does the check of the options below prove that
    // a new screen begins at its top.
    bereich->verticalScrollBar()->setValue(bereich->verticalScrollBar()->maximum());
    klicken("But_Aendern");
    // Typed again in full, so that the record passes the check and is handed over.
    eintippen(blatt().DBEditFahrzeugIdentNr, QStringLiteral("WDB2030461A000001"));
    klicken("But_Speichern");
    ASSERT_FALSE(blatt().blatt().bearbeitet());
    EXPECT_EQ(zeilen(QStringLiteral("SELECT COUNT(*) FROM AUPruefung")), (QList<QVariantList>{{1}})) << "handed over";
    EXPECT_EQ(haupt().size(), groesse);
    passt("after the hand-over");

    klicken("But_Optionen");
    EXPECT_EQ(bereich->verticalScrollBar()->value(), 0) << "the options open scrolled down";
    EXPECT_EQ(haupt().size(), groesse);
    passt("options");
    klicken("But_Schliessen");
    EXPECT_EQ(haupt().size(), groesse);
    passt("record after the options");
}

// The same in a program of its own on the screens of the workshops (see the main program's test of its window:
// the frame takes 2 pixels a side, so that 804 x 555 leaves an 800 x 551 window).
class ImportfensterAufBildschirmen : public ::testing::TestWithParam<QSize>
{
};

TEST_P(ImportfensterAufBildschirmen, KeepsItsSizeAndEveryControlCanBeReached)
{
    // At 96 dpi, at 120 dpi, and at 120 dpi scaled by Qt as on a desktop set to that density.
    for (const auto& [dpi, basisDpi] : {std::pair{96, 96}, std::pair{120, 120}, std::pair{120, 96}}) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi on a base of " + std::to_string(basisDpi));
        // Starts the test program again with a filter that matches the fixture above but not this
        // test, so it does not start itself without end.
        const Bildschirmlauf lauf =
            AufBildschirmLaufen(GetParam(), dpi, QStringLiteral("ImportfensterGroesseTest.*"), basisDpi);
        EXPECT_EQ(lauf.exitCode, 0) << lauf.ausgabe.toStdString();
        // A filter that matches no test could also end with exit code 0; the printed line rules
        // that out.
        EXPECT_TRUE(lauf.ausgabe.contains(QStringLiteral("IMPORTFENSTER "))) << lauf.ausgabe.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Werkstaetten, ImportfensterAufBildschirmen,
                         ::testing::Values(QSize(1280, 1024), QSize(804, 555), QSize(1024, 570), QSize(800, 600)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             // Test names may hold letters, digits and underscores, so the size is
                             // written as, for example, 1280x1024.
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

// The questions of the first start come one after the other in windows of one width.
TEST_F(ImportBlaetternTest, FirstStartDialogsHaveOneWidth)
{
    QDir().mkpath(importordner());
    QList<int> breiten;
    // One handler serves all four dialogs; a field that a dialog does not have is simply not found
    // and is passed over.
    const auto weiter = [&](QDialog& d) {
        // Taken while the dialog is on screen and before the click closes it; the width includes
        // the window frame.
        breiten << d.frameGeometry().width();
        // A common width must not be bought by squeezing a dialog below what its contents need.
        EXPECT_GE(d.width(), d.minimumSizeHint().width()) << d.objectName().toStdString();
        if (auto* quelle = d.findChild<QCheckBox*>(QStringLiteral("dxCheckEdit1")))
            quelle->setChecked(true);
        if (auto* verzeichnis = d.findChild<QLineEdit*>(QStringLiteral("cxButtonEdit1")))
            verzeichnis->setText(importordner());
        d.findChild<QPushButton*>(QStringLiteral("But_Ok"))->click();
    };
    for (int i = 0; i < 4; ++i)
        presenter.onDialog(weiter);
    oeffnen();
    // Has to stop the test here if a dialog did not come, because the loop reads the first entry.
    ASSERT_EQ(breiten.size(), 4);
    for (int i = 1; i < breiten.size(); ++i)
        EXPECT_EQ(breiten[i], breiten[0]) << presenter.dialogs()[i].toStdString();
}

TEST(ImportHilfe, F1InADialogOpensItsPageOfTheImportToolsHelp)
{
    TempProgramDir programm;
    // Just the start page and the dialog's own page exist, so falling back to the index would show
    // in the result.
    for (const char* seite : {"index", "120"})
        programm.writeFile(QStringLiteral("HilfeIm/%1.html").arg(QLatin1String(seite)), "<html></html>");
    // Has to exist before the key is pressed, as it is what turns F1 into a help page from this
    // folder.
    Anwendungsereignisse ereignisse(programm.path(), QStringLiteral("HilfeIm"));
    im::TDlg_AsaDatum dialog;
    dialog.show();
    // The key press needs an active window with the focus in the field, hence the wait before it.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.dxDateEdit1->setFocus();
    QTest::keyClick(dialog.dxDateEdit1, Qt::Key_F1);
    EXPECT_EQ(shownHelpPage(), QStringLiteral("120.html"));
    // The help window is separate from the dialog and would otherwise stay open for the tests that
    // follow.
    if (help::HelpWindow* hilfe = openHelpWindow())
        hilfe->close();
}

} // namespace
