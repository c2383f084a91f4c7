/*
 * Checks the system information dialog against real tables and ini files in the test's program
 * folder: its counts, settings, links, support backup and network set-up. pruefungen fills the
 * database with rows that the counts take and rows that they leave out; this has to happen before
 * the dialog is opened. Answers and dialog handlers are handed to the presenter before the action
 * that needs them, and the tests then read back what it recorded. The wizard is a callback set on
 * the dialog class, not on one dialog, so TearDown clears it after each test.
 */
#include "HauptfensterTestUmgebung.h"

#include "frame/Dialog_Systeminfo.h"
#include "support/QtDruck.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {

class SysteminfoTest : public HauptfensterTest
{
protected:
    void vorbereiten() override
    {
        // Dir names an Import folder that is not created here. The links test makes and removes it
        // itself to get both the present and the absent case.
        programm.writeFile(QStringLiteral("tarvexim.Ini"),
                           "[ASA]\r\nUseASA=Y\r\n[DirImport]\r\nUseDirImport=Y\r\nDir=" +
                               programm.filePath(QStringLiteral("Import")).toUtf8() + "\r\n");
    }

    void TearDown() override
    {
        // The callback set by a test captures that test's local counter by reference. Left in
        // place, it would point at a dead variable when a later test used the dialog.
        TDlg_Systeminfo::UmstellungsassistentSetzen({});
        HauptfensterTest::TearDown();
    }

    void ausfuehren(const QString& sql)
    {
        db::Query q(dm->AUDaten, sql);
        q.ExecSQL();
    }

    // Inspections with a sticker assigned for month 5, by date and vehicle type.
    void pruefungen()
    {
        // Four rows count as protocols, because NULL and 0 both mean "not deleted" and only the
        // 2011 row has 1. Of those four, only the second has an ImportDatum, so one counts as
        // handed over. The same second row is the one wrong booking: the first is a day too early,
        // the third a motorcycle, the fourth has month 0.
        ausfuehren(QStringLiteral(
            "INSERT INTO AUPruefung (PruefungDatum, FahrzeugArt, PlaketteZugeteilt, PlaketteGueltigMonat, "
            "PruefungGeloescht, ImportDatum) VALUES "
            "('2009-12-31', 'Otto mit G-Kat', 1, 5, NULL, NULL), "
            "('2010-01-01', 'Otto mit G-Kat', 1, 5, NULL, '2010-01-02'), "
            "('2010-01-01', 'Kraftrad mit G-Kat', 1, 5, 0, NULL), "
            "('2010-01-01', 'Diesel bis 3,5 t. zul.ges.Gew.', 1, 0, 0, NULL), "
            "('2011-07-01', 'Diesel bis 3,5 t. zul.ges.Gew.', 1, 7, 1, '2011-07-02')"));
        // One of these two rows is marked deleted, which leaves the 1 expected for protocols in
        // progress.
        ausfuehren(QStringLiteral("INSERT INTO tarveximp (PruefungGeloescht) VALUES (NULL), (1)"));
        // The dialog shows the five parts joined by dashes, 08-1-23-4567-01. The service address
        // takes the first four without dashes, 081234567.
        ausfuehren(QStringLiteral("UPDATE Firma SET AUNummerBundesland = '08', AUNummerHandwerkskammer = '1', "
                                  "AUNummerKfzInnung = '23', AUNummerBetrieb = '4567', AUNummerKennziffer = '01'"));
    }

    // The name has to be the object name of a QLabel in the dialog, since the search result is
    // used without a null test.
    static QString wert(const TDlg_Systeminfo& d, const char* name)
    {
        return d.findChild<QLabel*>(QLatin1String(name))->text();
    }
};

TEST_F(SysteminfoTest, InfoShowsTheCountsAndTheImportSettings)
{
    pruefungen();
    // The handler is registered before But_Info is triggered, because the checks run while the
    // dialog is open inside that call.
    presenter.onDialog([this](QDialog& dialog) {
        auto& d = static_cast<TDlg_Systeminfo&>(dialog);
        EXPECT_EQ(d.windowTitle(), "Tarvex - Systeminfo");
        EXPECT_EQ(wert(d, "Label3"), "3.2");
        EXPECT_TRUE(wert(d, "La_verzeichnis").contains(QDir::toNativeSeparators(programm.path())));
        EXPECT_EQ(wert(d, "La_Pruefprotokolle"), "4");
        EXPECT_EQ(wert(d, "La_ProtokolleInArbeit"), "1");
        EXPECT_EQ(wert(d, "La_Uebergebene"), "1");
        EXPECT_EQ(wert(d, "Label15"), "Verzeichnisimport, ASA-Netzwerk");
        EXPECT_TRUE(wert(d, "La_Importverzeichnis").contains(programm.filePath(QStringLiteral("Import"))));
        EXPECT_EQ(wert(d, "La_Fehlbuchungen"), "1") << "2009-12-31, motorcycles, month 0 and deleted rows do not count";
        EXPECT_EQ(wert(d, "Label9"), "08-1-23-4567-01");
        EXPECT_FALSE(d.But_Umstellungsassistent->isEnabled()) << "no wizard yet";
        QTest::mouseClick(d.But_Weiter, Qt::LeftButton);
    });
    knopf("But_Info")->trigger();
    EXPECT_EQ(presenter.dialogs(), QStringList{"Dlg_Systeminfo"});
    // The file written by vorbereiten has no Import section, so this value can only come from what
    // the program added to it.
    const ini::IniFile importIni(programm.filePath(QStringLiteral("tarvexim.Ini")));
    EXPECT_EQ(importIni.readString(u"Import", u"ShowAfterDirImport"), "VIEW") << "defaults written before reading";
}

TEST_F(SysteminfoTest, TheWizardRunsOnlyForWrongBookingsAndTheCountsFollow)
{
    int aufrufe = 0;
    // The callback is set before either dialog is built. With it in place, a disabled button in
    // the first dialog can only be due to the empty table; the test above covers the opposite
    // case, a wrong booking without a callback.
    TDlg_Systeminfo::UmstellungsassistentSetzen([this, &aufrufe] {
        ++aufrufe;
        // Taking back the assignment in every row leaves nothing that counts as a wrong booking,
        // so the count falls from 1 to 0.
        ausfuehren(QStringLiteral("UPDATE AUPruefung SET PlaketteZugeteilt = 0"));
    });
    {
        TDlg_Systeminfo ohne(*dm);
        EXPECT_FALSE(ohne.But_Umstellungsassistent->isEnabled()) << "no wrong bookings";
    }
    pruefungen();
    TDlg_Systeminfo d(*dm);
    d.show();
    ASSERT_TRUE(d.But_Umstellungsassistent->isEnabled());
    QTest::mouseClick(d.But_Umstellungsassistent, Qt::LeftButton);
    EXPECT_EQ(aufrufe, 1);
    // The dialog is still the same one, so the new count shows that it reads the database again
    // after the callback returns.
    EXPECT_EQ(wert(d, "La_Fehlbuchungen"), "0");
    EXPECT_FALSE(d.But_Umstellungsassistent->isEnabled());
}

// The links of "Info" (on the options' toolbar) open the folders and the service page; where nothing can open
// them, a warning names the folder or the address and the reason.
TEST_F(SysteminfoTest, LinksOpenTheFoldersAndTheServicePageOrSayWhyNot)
{
    pruefungen();
    QDir(programm.path()).mkdir(QStringLiteral("Import"));
    const QString service = QStringLiteral("https://www.tarvex.de/servicebereich.aspx?aunr=081234567");
    const QString grund = QStringLiteral("Auf diesem Rechner ist kein Internetbrowser eingerichtet.");
    // The first round lets everything open, the second refuses with the reason in grund. The links
    // and expected targets are the same in both.
    for (const bool verweigert : {false, true}) {
        SCOPED_TRACE(verweigert ? "nothing opens" : "opened");
        ui::TestPresenter runde; // this round's answers
        if (verweigert)
            runde.refuseOpening(grund);
        runde.onDialog([](QDialog& d) {
            // The signal is emitted directly, with "#" as a mere placeholder: the target comes
            // from the dialog's own data and not from the link text.
            for (const char* link : {"La_verzeichnis", "La_Importverzeichnis", "cxHyperLinkEdit1"})
                emit d.findChild<QLabel*>(QLatin1String(link))->linkActivated(QStringLiteral("#"));
            d.reject();
        });
        // A refused link ends in a warning that needs an answer, so three are queued, one for each
        // link. The round without refusals queues none.
        for (int i = 0; verweigert && i < 3; ++i)
            runde.answer(ui::Button::Ok);
        knopf("But_Info")->trigger();

        // The presenter records an attempt even when it refuses it, so three entries are expected
        // in both rounds.
        ASSERT_EQ(runde.openedFiles().size(), 3);
        // Canonical paths are compared because the same folder can be spelled in two ways, for
        // example through a symbolic link.
        EXPECT_EQ(QDir(runde.openedFiles()[0]).canonicalPath(), QDir(programm.path()).canonicalPath());
        EXPECT_EQ(runde.openedFiles()[1], programm.filePath(QStringLiteral("Import")));
        EXPECT_EQ(runde.openedFiles()[2], service);
        if (!verweigert) {
            EXPECT_TRUE(runde.messages().isEmpty());
            continue;
        }
        ASSERT_EQ(runde.messages().size(), 3);
        // Only the start is compared here, as the spelling of the program folder may differ. The
        // next check covers the full wording with the import folder.
        EXPECT_TRUE(runde.messages()[0].text.startsWith(QStringLiteral("Der Ordner\r\n")));
        EXPECT_EQ(runde.messages()[1].text, QStringLiteral("Der Ordner\r\n%1\r\nkann nicht geöffnet werden.\r\n\r\n%2")
                                                    .arg(QDir::toNativeSeparators(programm.filePath(QStringLiteral("Import"))), grund));
        EXPECT_EQ(runde.messages()[2].text,
                  QStringLiteral("Die Adresse\r\n%1\r\nkann nicht geöffnet werden.\r\n\r\n%2").arg(service, grund));
        EXPECT_EQ(runde.messages()[2].icon, ui::Icon::Warning);
    }

    // An import folder that is not there is named, not handed on.
    QDir(programm.path()).rmdir(QStringLiteral("Import"));
    presenter.onDialog([](QDialog& d) {
        emit d.findChild<QLabel*>(QStringLiteral("La_Importverzeichnis"))->linkActivated(QStringLiteral("#"));
        d.reject();
    });
    presenter.answer(ui::Button::Ok);
    knopf("But_Info")->trigger();
    // The rounds above used their own presenter, so this one starts with empty lists and shows
    // just what the missing folder caused.
    EXPECT_TRUE(presenter.openedFiles().isEmpty());
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages()[0].text, QStringLiteral("Der Ordner\r\n%1\r\nist nicht vorhanden.")
                                                .arg(QDir::toNativeSeparators(programm.filePath(QStringLiteral("Import")))));
}

TEST_F(SysteminfoTest, SupportBackupGoesToTheBackupFolderAndSaysWhere)
{
    const QString ziel = programm.filePath(QStringLiteral("Sicherung"));
    QDir().mkpath(ziel);
    programm.writeFile(QStringLiteral("tarvex.Ini"), "[Datensicherung]\r\nPfad=" + ziel.toUtf8() + "\r\n");
    TDlg_Systeminfo d(*dm);
    d.show();
    presenter.answer(ui::Button::Ok);
    emit d.cxHyperLinkEdit2->linkActivated(QStringLiteral("#"));
    ASSERT_EQ(presenter.messages().size(), 1);
    // No control number is entered in this test. The four dashes match those between the five
    // parts of a number such as 08-1-23-4567-01.
    const QString datei = ziel + QStringLiteral("/Tarvex_----_.zip");
    EXPECT_EQ(presenter.messages().last().text,
              "Datensicherung für Support erfolgreich gespeichert nach:\r\n" + QDir::toNativeSeparators(datei));
    EXPECT_TRUE(QFileInfo::exists(datei));
    EXPECT_TRUE(fenster->isEnabled());
}

TEST_F(SysteminfoTest, NetworkSetUpStartsTheProgramOrSaysItIsMissingAndTheProgramEnds)
{
    {
        // SetupClient is not in the program folder yet, so this part gets the message. The program
        // is still told to end and the dialog hides.
        TDlg_Systeminfo d(*dm);
        d.show();
        presenter.answer(ui::Button::Ok);
        emit d.cxHyperLinkEdit3->linkActivated(QStringLiteral("#"));
        ASSERT_EQ(presenter.messages().size(), 1);
        EXPECT_EQ(presenter.messages().last().text,
                  "Die Datei „SetupClient.exe“ existiert nicht im Programmverzeichnis. Bitte laden und \r\ninstallieren "
                  "Sie das Update aus dem Servicebereich, damit „SetupClient.exe“ wieder neu \r\ninstalliert wird.");
        EXPECT_TRUE(dm->Programm.ProgrammEndet);
        EXPECT_TRUE(d.isHidden());
    }
    // The flag is still set from the first part and has to be reset, or the check below would pass
    // without the link doing anything.
    dm->Programm.ProgrammEndet = false;
    const QString marker = programm.filePath(QStringLiteral("eingerichtet"));
    // A shell script takes the place of the program and creates the marker file, which proves that
    // it was really run. It needs the execute permission set below to be startable.
    programm.writeFile(QStringLiteral("SetupClient"), "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n");
    QFile::setPermissions(programm.filePath(QStringLiteral("SetupClient")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    TDlg_Systeminfo d(*dm);
    d.show();
    emit d.cxHyperLinkEdit3->linkActivated(QStringLiteral("#"));
    EXPECT_TRUE(dm->Programm.ProgrammEndet);
    // The script runs as a process of its own and may finish after the click returns, hence the
    // wait of up to 30 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(marker); }, 30000));
}

} // namespace

