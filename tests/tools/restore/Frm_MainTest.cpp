/*
 * Drives the restore window through its widgets and checks both what the user reads and what the
 * program folder holds afterwards. Each test queues its replies on the presenter first, dialogs
 * through archivWaehlen() or onDialog() and message boxes through answer(), in the order in which
 * the window will ask. It then types the confirmation and clicks But_Datei; dialogs, restore and
 * boxes all run inside that click, so results can be compared right after it. The presenter keeps
 * the shown messages, which meldungen() turns into a list of texts.
 */
#include "RuecksicherungUmgebung.h"

#include "platform/zip/ZipTestFiles.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/ui/TestPresenter.h"
#include "tools/restore/Frm_Main.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QListView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Second box of a refused restore, shown after the one that gives the reason. Texts are compared
// character by character, so the \r\n breaks count too.
const QString Fehlgeschlagen = QStringLiteral("Die Rücksicherung wurde nicht\r\nerfolgreich durchgeführt");
const QString DokumenteFrage = QStringLiteral(
    "Rücksicherung Tarvex Daten erfolgreich durchgeführt.\r\n\r\nWenn Sie Dokumente in Prüfgeräte/Ausrüstung "
    "hinterlegt haben und\r\ndiese mitgesichert haben, so können Sie diese nun getrennt zurücksichern.\r\n\r\n"
    "Möchten Sie die Dokumente zurücksichern?");

class RuecksicherungsfensterTest : public RuecksicherungTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the window is built on its programm().
        RuecksicherungTest::SetUp();
        fenster = std::make_unique<TFo_Main>(programm());
        fenster->show();
        fenster->activateWindow();
        // Focus is only reported for an active window, and the first test asks for the focus
        // widget. A failure here is fatal, so the test body is then skipped.
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    }

    void TearDown() override { fenster.reset(); }

    // Lower case is enough: the field turns the input into "OK", which is what enables But_Datei.
    void bestaetigen() { QTest::keyClicks(fenster->cxTextEdit1, QStringLiteral("ok")); }
    // A disabled button ignores the click, so bestaetigen() has to come first or no dialog opens
    // and the queued replies stay unused.
    void weiter() { QTest::mouseClick(fenster->But_Datei, Qt::LeftButton); }

    // The names the file dialog lists in the folder under its chosen filter.
    static QStringList gelistet(QFileDialog& dialog, const QString& ordner)
    {
        dialog.setDirectory(ordner);
        // "listView" and "fileNameEdit" are object names inside Qt's own widget dialog. A native
        // dialog has no such children, and findChild would return null.
        auto* liste = dialog.findChild<QListView*>(QStringLiteral("listView"));
        QStringList namen;
        // The dialog's file model fills in the background, so the list is read again every 10 ms
        // while events are processed. The first pass that finds a name ends the wait; after 30
        // seconds an empty list is returned and the caller's check fails.
        const QDeadlineTimer frist(30000);
        do {
            QTest::qWait(10);
            namen.clear();
            for (int zeile = 0; zeile < liste->model()->rowCount(liste->rootIndex()); ++zeile)
                namen << liste->model()->index(zeile, 0, liste->rootIndex()).data().toString();
        } while (namen.isEmpty() && !frist.hasExpired());
        return namen;
    }

    // Answers the next file dialog with the archive, which the dialog must list; an empty name cancels it.
    void archivWaehlen(const QString& archiv, const QString& erwarteterFilter = TFo_Main::DatenFilter)
    {
        // Captured by value, because the handler runs later, during weiter(), when the parameters
        // of this call no longer exist.
        presenter.onDialog([archiv, erwarteterFilter](QDialog& d) {
            auto& dialog = static_cast<QFileDialog&>(d);
            EXPECT_EQ(dialog.objectName(), QStringLiteral("OpenDialog1"));
            EXPECT_EQ(dialog.nameFilters(),
                      (QStringList{QStringLiteral("Tarvex Sicherungsdateien (tarvex*.zip)"),
                                   QStringLiteral("Tarvex Dokumente-Sicherungsdateien (TarvexDokumente*.zip)")}));
            EXPECT_EQ(dialog.selectedNameFilter(), erwarteterFilter);
            // The name must be blank on every opening, also in the second round, where the data
            // archive was chosen just before.
            EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), QString());
            if (archiv.isEmpty()) {
                dialog.reject();
                return;
            }
            const QFileInfo datei(archiv);
            // Shows that the selected filter lets the archive through. The match has to ignore
            // case: "Tarvex_boese.zip" is expected under the pattern "tarvex*.zip".
            EXPECT_TRUE(gelistet(dialog, datei.path()).contains(datei.fileName())) << archiv.toStdString();
            // Typed, as the user would, into the folder the dialog shows.
            dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(datei.fileName());
            d.accept(); // QFileDialog::accept checks the chosen file
        });
    }

    // Checked after a cancel or a refusal: both buttons must be usable again, so that another
    // attempt needs no new window.
    bool knoepfeFrei() const { return fenster->Button1->isEnabled() && fenster->But_Datei->isEnabled(); }

    // The texts of the boxes shown, each checked for the restore tool's caption.
    QStringList meldungen() const
    {
        // Covers every message the presenter has collected in the test so far, not just those of
        // the last click.
        QStringList texte;
        for (const ui::Message& m : presenter.messages()) {
            EXPECT_EQ(m.caption, QStringLiteral("Rücksicherung"));
            texte << m.text;
        }
        return texte;
    }

    // Declared before the window, so it is destroyed after it.
    ui::TestPresenter presenter;
    std::unique_ptr<TFo_Main> fenster;
};

TEST_F(RuecksicherungsfensterTest, WeiterIsEnabledExactlyByOK)
{
    EXPECT_EQ(fenster->windowTitle(), QStringLiteral("Tarvex - Datenrücksicherung"));
    EXPECT_EQ(QApplication::focusWidget(), fenster->cxTextEdit1);
    EXPECT_FALSE(fenster->But_Datei->isEnabled());
    EXPECT_TRUE(fenster->But_Datei->isDefault());
    EXPECT_FALSE(fenster->ProgressBar1->isVisible());

    // Each row holds the typed keys, the text the field then shows, and whether But_Datei is
    // enabled. Nothing is trimmed: "OK " stays disabled, and in "okk" the third key disables the
    // button that the second had enabled.
    const struct
    {
        const char* getippt;
        const char* text;
        bool weiter;
    } faelle[] = {{"ok", "OK", true}, {"oK", "OK", true}, {"o", "O", false}, {"OK ", "OK ", false}, {"okk", "OKK", false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.getippt);
        // Without clearing, the second case would append to the first and give "OKOK".
        fenster->cxTextEdit1->clear();
        QTest::keyClicks(fenster->cxTextEdit1, QString::fromLatin1(f.getippt));
        EXPECT_EQ(fenster->cxTextEdit1->text(), QString::fromLatin1(f.text));
        EXPECT_EQ(fenster->But_Datei->isEnabled(), f.weiter);
    }
}

// The file dialog starts in the backup folder the settings name; without one that exists, in the home folder.
TEST_F(RuecksicherungsfensterTest, FileDialogStartsInTheBackupFolder)
{
    QTemporaryDir sicherungen;
    ASSERT_TRUE(sicherungen.isValid());
    const QString tarvexIni = QDir(programm()).filePath(QStringLiteral("tarvex.Ini"));
    const struct
    {
        const char* fall;
        QString ini;
        QString ordner;
    } faelle[] = {
        {"backup folder", QStringLiteral("[Test]\r\nStand=aktuell\r\n[Datensicherung]\r\nPfad=") + sicherungen.path(),
         sicherungen.path()},
        {"folder gone", QStringLiteral("[Datensicherung]\r\nPfad=") + sicherungen.filePath(QStringLiteral("weg")),
         QDir::homePath()},
        {"no backup folder", QStringLiteral("[Test]\r\nStand=aktuell\r\n"), QDir::homePath()},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // Opened before the settings file is written, so the first case passes only if the path is
        // read after construction.
        fenster = std::make_unique<TFo_Main>(programm());
        fenster->show();
        QFile ini(tarvexIni);
        // Truncating drops the previous case's Pfad entry, on whose absence the last case depends.
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(f.ini.toUtf8());
        // Closing flushes the text to disk before the window reads it.
        ini.close();
        QString gezeigt;
        // Capturing by reference works because weiter() runs the handler within this pass. If no
        // dialog opens, gezeigt stays empty and the comparison fails.
        presenter.onDialog([&gezeigt](QDialog& d) {
            gezeigt = static_cast<QFileDialog&>(d).directory().absolutePath();
            d.reject();
        });
        bestaetigen();
        weiter();
        EXPECT_EQ(gezeigt.toStdString(), QDir(f.ordner).absolutePath().toStdString());
    }
}

TEST_F(RuecksicherungsfensterTest, DataRestoreAndNoDocumentsEndsTheProgram)
{
    bestaetigen();
    archivWaehlen(lage().datenarchiv());
    presenter.answer([](const ui::Message& m) {
        EXPECT_EQ(m.icon, ui::Icon::Question);
        EXPECT_EQ(m.buttons, (QList<ui::Button>{ui::Button::Ja, ui::Button::Nein}));
        return ui::Button::Nein;
    });
    weiter();
    // Exactly one box: the question itself reports the success of the data restore, so no separate
    // message precedes it.
    EXPECT_EQ(meldungen(), QStringList{DokumenteFrage});
    EXPECT_EQ(stand(programm()), gesichert());
    EXPECT_FALSE(fenster->isVisible());
}

// After a data restore the program offers the documents: the file dialog comes back on the documents filter
// without a name; a cancel there ends the program, a documents archive is restored and ends it too.
TEST_F(RuecksicherungsfensterTest, SecondRoundForTheDocuments)
{
    // The order matters: the cancelled round expects the document still at "aktuell 1", and the
    // second round overwrites it with "gesichert 1".
    for (const bool dokumente : {false, true}) {
        SCOPED_TRACE(dokumente);
        // Both rounds end with the window closed, so each needs a new one.
        fenster = std::make_unique<TFo_Main>(programm());
        fenster->show();
        bestaetigen();
        archivWaehlen(lage().datenarchiv());
        presenter.answer(ui::Button::Ja);
        archivWaehlen(dokumente ? lage().dokumentearchiv() : QString(), TFo_Main::DokumenteFilter);
        // Only a documents restore ends with a success box; after a cancel no further reply is
        // needed.
        if (dokumente)
            presenter.answer([](const ui::Message& m) {
                EXPECT_EQ(m.text, QStringLiteral("Rücksicherung\r\nerfolgreich durchgeführt"));
                EXPECT_EQ(m.icon, ui::Icon::Information);
                return ui::Button::Ok;
            });
        weiter();
        EXPECT_FALSE(fenster->isVisible());
        EXPECT_EQ(stand(programm()), gesichert());
        EXPECT_EQ(dateien(programm()).value(QStringLiteral("Dokumente/Dokument-1.pdf")),
                  dokumente ? QByteArray("gesichert 1") : QByteArray("aktuell 1"));
    }
    // Called for its caption checks on the boxes of both rounds; the returned texts are not
    // needed.
    meldungen();
}

TEST_F(RuecksicherungsfensterTest, RefusalsShowTheirBoxesAndLeaveTheWindowUsable)
{
    QTemporaryDir ablage;
    const QString boese = ablage.filePath(QStringLiteral("Tarvex_boese.zip"));
    // The entry's path climbs out of the target folder, so the archive must be refused before
    // anything is written.
    ziptest::writeRawArchive(boese, {{"../tarvex.db", "x"}});
    const QString keinArchiv = ablage.filePath(QStringLiteral("Tarvex_brief.zip"));
    ziptest::writeFile(keinArchiv, "nur Text");
    const QString inBenutzung =
        QStringLiteral("Die Rücksicherung konnte nicht durchgeführt \r\nwerden, da Dateien geöffnet sind.");
    const QMap<QString, QByteArray> vorher = dateien(programm());

    // Typed once for all attempts, as a refusal leaves the confirmation in place.
    bestaetigen();
    archivWaehlen(QString());
    weiter();
    EXPECT_TRUE(knoepfeFrei());
    EXPECT_TRUE(fenster->isVisible());

    // Replies for two attempts are queued ahead: a dialog, the box with the reason and the general
    // failure box, once per archive. Each pass of the loop below uses up one such set.
    archivWaehlen(boese);
    presenter.answer(ui::Button::Ok);
    presenter.answer(ui::Button::Ok);
    archivWaehlen(keinArchiv);
    presenter.answer(ui::Button::Ok);
    presenter.answer(ui::Button::Ok);
    for (int i = 0; i < 2; ++i) {
        weiter();
        EXPECT_TRUE(knoepfeFrei());
        EXPECT_FALSE(fenster->ProgressBar1->isVisible());
    }
    {
        // The open connection and table make the restore report files in use, with a single box.
        // The block's end releases them before the lock file is replaced.
        db::Database anderesProgramm;
        anderesProgramm.Open(daten());
        db::Table pruefungen(anderesProgramm, QStringLiteral("AUPruefung"));
        pruefungen.Open();
        archivWaehlen(lage().datenarchiv());
        presenter.answer(ui::Button::Ok);
        weiter();
        EXPECT_TRUE(knoepfeFrei());
    }
    // A lock file that cannot be used is named with its fault.
    const QString sperrdatei = QDir(daten()).filePath(QStringLiteral("tarvex.db.lck"));
    QFile::remove(sperrdatei);
    // A folder under the lock file's name cannot serve as a lock, which gives a different reason
    // from the one for open files.
    QDir().mkdir(sperrdatei);
    archivWaehlen(lage().datenarchiv());
    presenter.answer(ui::Button::Ok);
    presenter.answer(ui::Button::Ok);
    weiter();
    EXPECT_TRUE(knoepfeFrei());
    QDir().rmdir(sperrdatei);
    // Seven texts in the order of the attempts: two for each bad archive, one for the open
    // database and two for the unusable lock file. The cancelled dialog adds none.
    EXPECT_EQ(meldungen(), (QStringList{QStringLiteral("Das Archiv %1 kann nicht zurückgesichert werden: Der Eintrag "
                                                       "\"../tarvex.db\" würde außerhalb des Zielordners geschrieben.")
                                            .arg(boese),
                                        Fehlgeschlagen,
                                        QStringLiteral("Die Datei %1 ist kein gültiges Zip-Archiv.").arg(keinArchiv),
                                        Fehlgeschlagen, inBenutzung,
                                        QStringLiteral("Die Datei\r\n\r\n%1\r\n\r\nkann nicht verwendet werden. Sie ist "
                                                       "keine gewöhnliche Datei.")
                                            .arg(sperrdatei),
                                        Fehlgeschlagen}));
    for (const ui::Message& m : presenter.messages())
        EXPECT_EQ(m.icon, ui::Icon::Error);
    EXPECT_EQ(dateien(programm()), vorher);
    EXPECT_TRUE(fenster->isVisible());

    // Comes last because it destroys the data that the comparison with vorher needs. The missing
    // folder is reported in one box, without the general failure text.
    QDir(daten()).removeRecursively();
    archivWaehlen(lage().datenarchiv());
    presenter.answer([this](const ui::Message& m) {
        EXPECT_EQ(m.text, QStringLiteral("Die Rücksicherung konnte nicht durchgeführt werden.\r\n\r\nVerzeichnis: \r\n\"")
                              + daten() + QStringLiteral("/\"\r\nnicht gefunden."));
        return ui::Button::Ok;
    });
    weiter();
    EXPECT_TRUE(knoepfeFrei());

    QTest::mouseClick(fenster->Button1, Qt::LeftButton);
    EXPECT_FALSE(fenster->isVisible());
}

} // namespace
