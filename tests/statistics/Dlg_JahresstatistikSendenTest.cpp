/*
 * Drives the dialogs that send the yearly statistics and the support mail with simulated clicks
 * and keys, against HTTP servers on this machine. A dialog opened from the screen runs inside the
 * click or trigger that opens it, so a test first queues its handlers with presenter.onDialog and
 * its box answers with presenter.answer, and only then clicks. The handlers work the widgets and
 * close the dialog; what the presenter, the server, the disk and the ini file recorded is checked
 * after the click returns. The help test alone builds its dialog directly.
 */
#include "StatistikMaskeUmgebung.h"

#include "statistics/Dlg_JahresstatistikSenden.h"
#include "statistics/Frm_EMailExport.h"
#include "statistics/core/Jahresstatistikversand.h"
#include "platform/ui/Jahresfeld.h"

#include "support/HelpWindowShown.h"
#include "support/PdfText.h"
#include "support/net/HttpServer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

using nettest::HttpReply;
using nettest::HttpRequest;
using nettest::HttpServer;

namespace {

// The statistics screen with the installation's upload address pointing at a service on this machine.
class SendenTest : public StatistikMaskeTest
{
protected:
    // Rewrites addresses in the program folder's SQL script, so that nothing in these tests goes
    // to the real upload or mail servers. dienst already listens by then, because fixture members
    // are constructed before an override can be called.
    void vorbereiten() override
    {
        programm.sqlAendern(QStringLiteral("075_statistikversand.sql"), "https://statistik.tarvex.de/upload/v32.php",
                            dienst.url(QStringLiteral("/upload.php")).toUtf8());
        // The second upload address and the mail server lead to port 1 of this machine, where no
        // test server listens. A sending that wrongly falls back to them fails instead of looking
        // like a success.
        programm.sqlAendern(QStringLiteral("075_statistikversand.sql"), "https://statistik2.tarvex.de/upload/v32.php",
                            "http://127.0.0.1:1/upload.php");
        programm.sqlAendern(QStringLiteral("075_statistikversand.sql"), "'mail.tarvex.de'", "'127.0.0.1:1'");
    }

    // Clicks the button the user sees, on the left where a radio button's circle is.
    static void anklicken(QAbstractButton* knopf) { QTest::mouseClick(knopf, Qt::LeftButton, {}, QPoint(6, knopf->height() / 2)); }

    // Without selectAll the keys would be inserted into the text already in the field instead of
    // replacing it.
    static void eintippen(QLineEdit* feld, const QString& text)
    {
        feld->selectAll();
        QTest::keyClicks(feld, text);
    }

    // A sending makes two requests: a query with do=test, which must be answered with readiness,
    // and then the upload itself. That is why the tests look for the upload at index 1.
    HttpServer dienst{[](const HttpRequest& r) { return HttpReply::ok(r.target.contains("do=test") ? "OK : bereit" : "ok"); }};
};

// The way by post: the dialog saves an archive into a folder and a printout goes with it, while
// nothing is uploaded. The year starts at 2025 and is changed to 2024, so the 2024 in the file
// name, the ini key and the printout shows that the chosen year is used.
TEST_F(SendenTest, PostSavesTheProtectedArchiveWithTheAccompanyingPrintout)
{
    ASSERT_NE(oeffnen(), nullptr);
    QTemporaryDir ablage;
    const QString ausdruck = ablage.filePath(QStringLiteral("Begleitausdruck.pdf"));
    const QString ordner = ablage.filePath(QStringLiteral("Statistik"));
    presenter.onDialog([&](QDialog& fenster) {
        // The cast to a reference throws when another dialog shows up here, so a wrong order of
        // dialogs fails the test at once.
        auto& d = dynamic_cast<TDialogJahresstatistikSenden&>(fenster);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Jahresstatistik an Innung senden"));
        EXPECT_TRUE(d.RB_Online->isChecked());
        EXPECT_EQ(d.E_Email->text(), QStringLiteral("info@werkstatt.de"));
        EXPECT_TRUE(d.E_Email->isEnabled());
        EXPECT_FALSE(d.E_Ordner->isEnabled());
        EXPECT_FALSE(d.But_ZielWaehlen->isEnabled());
        EXPECT_EQ(d.But_Senden->text(), QStringLiteral("Senden"));
        EXPECT_EQ(d.But_Schliessen->text(), QStringLiteral("Abbrechen"));
        EXPECT_FALSE(d.ProgressBar1->isVisible());
        EXPECT_FALSE(d.But_VerzeichnisOeffnen->isVisible());
        EXPECT_EQ(d.SE_Jahr->value(), 2025);

        anklicken(d.RB_Post);
        EXPECT_TRUE(d.E_Email->text().isEmpty());
        EXPECT_FALSE(d.E_Email->isEnabled());
        // The suggested folder is the user's real documents folder. The test must type its own
        // folder over it before saving, or the archive would land there.
        EXPECT_EQ(d.E_Ordner->text(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        EXPECT_TRUE(d.E_Ordner->isEnabled());
        EXPECT_TRUE(d.But_ZielWaehlen->isEnabled());
        EXPECT_EQ(d.But_Senden->text(), QStringLiteral("Speichern"));
        EXPECT_TRUE(d.Label_Wichtig->styleSheet().contains(QStringLiteral("#c00000")));

        // Nobody has created this folder yet; the saving has to do it.
        eintippen(d.E_Ordner, ordner);
        // The year field is a compound widget, so the keys go to the line edit inside it. Two
        // digits are enough: 24 becomes 2024.
        eintippen(d.SE_Jahr->findChild<QLineEdit*>(), QStringLiteral("24"));
        QTest::mouseClick(d.But_Senden, Qt::LeftButton);

        EXPECT_EQ(d.Label_Status->text(), QStringLiteral("Jahresstatistik erfolgreich gespeichert."));
        EXPECT_TRUE(d.Label_Status->styleSheet().contains(QStringLiteral("#008000")));
        // After a success the form is locked against a second run. E_Email is not in the list
        // because choosing the post has already disabled it above.
        for (QWidget* aus : std::initializer_list<QWidget*>{d.But_Senden, d.RB_Online, d.RB_EMailProgramm, d.RB_Post,
                                                            d.E_Ordner, d.But_ZielWaehlen, d.SE_Jahr, d.Label_Jahr})
            EXPECT_FALSE(aus->isEnabled()) << aus->objectName().toStdString();
        EXPECT_EQ(d.But_Schliessen->text(), QStringLiteral("Schließen"));
        // An ASSERT that fails in here leaves only this handler, not the test; the checks after
        // klicken still run.
        ASSERT_TRUE(d.But_VerzeichnisOeffnen->isVisible());
        QTest::mouseClick(d.But_VerzeichnisOeffnen, Qt::LeftButton);
        QTest::mouseClick(d.But_Schliessen, Qt::LeftButton);
    });
    // Second dialog in the queue. An output file name ending in .pdf makes QPrinter write a PDF
    // instead of using a printer, which lets the test read the pages back.
    presenter.onDialog([&ausdruck](QDialog& dialog) {
        dynamic_cast<QPrintDialog&>(dialog).printer()->setOutputFileName(ausdruck);
        dialog.done(QDialog::Accepted);
    });
    presenter.answer(ui::Button::Ok);
    klicken("But_NeuerExport");

    EXPECT_EQ(presenter.dialogs(), (QStringList{"TDialogJahresstatistikSenden", "PrintDialog"}));
    // The file name takes the control number without its hyphens, then the year: 08-1-23-4567-01
    // and 2024 give V32_08123456701_2024.zip.
    EXPECT_EQ(presenter.messages().value(0).text,
              QStringLiteral("Die Statistikdatei wurde unter\r\n%1/V32_08123456701_2024.zip\r\ngespeichert.").arg(ordner));
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), QStringList{QStringLiteral("V32_08123456701_2024.zip")});
    EXPECT_EQ(presenter.openedFiles(), QStringList{ordner + QLatin1Char('/')});
    // Saving for the post counts as a hand-in just as an upload does, and is recorded under the
    // year of the statistics.
    EXPECT_EQ(tarvexIni().readString(u"AbgabeMaengelstatistik", u"2024"), QStringLiteral("Y"));

    const QStringList seiten = pdfPages(ausdruck);
    ASSERT_EQ(seiten.size(), 1);
    for (const char* text : {"Begleitausdruck zur AU-Mängelstatistik", "Prüfungsjahr: 2024", "08-1-23-4567-01",
                             "Trübungswert 1 0", "Anzahl Fahrzeuge 2 0", "Regelkreisprüfung 0"})
        EXPECT_TRUE(seiten[0].contains(QString::fromUtf8(text))) << text << "\n" << seiten[0].toStdString();
}

TEST_F(SendenTest, OnlineSendingShowsItsOutcomeAndLocksTheDialog)
{
    ASSERT_NE(oeffnen(), nullptr);
    presenter.onDialog([](QDialog& fenster) {
        auto& d = dynamic_cast<TDialogJahresstatistikSenden&>(fenster);
        d.SE_Jahr->setValue(2024);
        // The click returns only when the sending is over, so the outcome can be checked right
        // away without waiting.
        QTest::mouseClick(d.But_Senden, Qt::LeftButton);

        EXPECT_EQ(d.Label_Status->text(), QStringLiteral("Daten erfolgreich übertragen."));
        EXPECT_TRUE(d.Label_Status->styleSheet().contains(QStringLiteral("#008000")));
        EXPECT_TRUE(d.ProgressBar1->isVisible());
        EXPECT_EQ(d.ProgressBar1->value(), d.ProgressBar1->maximum());
        EXPECT_FALSE(d.E_Email->isEnabled());
        EXPECT_FALSE(d.But_Senden->isEnabled());
        // An upload leaves no folder for the user to look at, so the button that opens it stays
        // hidden.
        EXPECT_FALSE(d.But_VerzeichnisOeffnen->isVisible());
        EXPECT_EQ(d.But_Schliessen->text(), QStringLiteral("Schließen"));
        QTest::mouseClick(d.But_Schliessen, Qt::LeftButton);
    });
    klicken("But_NeuerExport");

    const QList<HttpRequest> anfragen = dienst.requests();
    ASSERT_EQ(anfragen.size(), 2);
    // In the address only the first hyphen of the control number turns into an underscore,
    // 08-1-23-4567-01 to 08_1-23-4567-01, and the @ of the mail address is percent-encoded as %40.
    EXPECT_TRUE(anfragen[1].target.contains("&year=2024&aunr=08_1-23-4567-01&email=info%40werkstatt.de&aktion=statistik"));
    EXPECT_EQ(tarvexIni().readString(u"AbgabeMaengelstatistik", u"2024"), QStringLiteral("Y"));
    EXPECT_TRUE(QDir(programm.filePath(QStringLiteral("EmailExport"))).isEmpty());
}

// The upload address points at a service that answers a few bytes at a time.
class SendenStoppTest : public SendenTest
{
protected:
    // The base class has to go first: it puts the address of dienst into the script, and that
    // address is the text searched for here.
    void vorbereiten() override
    {
        SendenTest::vorbereiten();
        programm.sqlAendern(QStringLiteral("075_statistikversand.sql"), dienst.url(QStringLiteral("/upload.php")).toUtf8(),
                            langsam.url(QStringLiteral("/upload.php")).toUtf8());
    }

    // The 2000 blanks only make the answer long. At 40 bytes every 300 ms, the 2011 bytes of the
    // body take about 15 seconds, so a sending that ends within a second of the stop cannot have
    // waited for the answer.
    HttpServer langsam{[](const HttpRequest&) {
        return HttpReply{HttpReply::ok("OK : bereit" + QByteArray(2000, ' ')).data, std::chrono::milliseconds(0), 40,
                         std::chrono::milliseconds(300)};
    }};
};

// While a sending runs, But_Schliessen stops it and leaves the dialog open; otherwise the same
// button closes the dialog. Both uses are clicked here, one after the other.
TEST_F(SendenStoppTest, AbbrechenStopsTheRunningSendingAndTheDialogStaysUsable)
{
    ASSERT_NE(oeffnen(), nullptr);
    // Kept for comparison at the end, since a stopped sending must leave the record of the hand-in
    // as it was.
    const QString abgabe = tarvexIni().readString(u"AbgabeMaengelstatistik", u"2024");
    presenter.onDialog([this](QDialog& fenster) {
        auto& d = dynamic_cast<TDialogJahresstatistikSenden&>(fenster);
        d.SE_Jahr->setValue(2024);
        bool waehrendDesSendens = false;
        std::chrono::steady_clock::time_point gestoppt;
        // The click on But_Senden blocks this handler until the sending ends, so the stop has to
        // come from a timer that fires in the event loop running meanwhile.
        QTimer warten;
        QObject::connect(&warten, &QTimer::timeout, &d, [&] {
            // Stopped while the upload is at the server, whose answer is slow.
            if (!d.Versand().Uebertraegt() || langsam.requests().isEmpty())
                return;
            // Stopped before the click, because a later tick could press the button again when it
            // already means closing.
            warten.stop();
            waehrendDesSendens = true;
            EXPECT_EQ(d.Label_Status->text(), QStringLiteral("Die Daten werden versendet..."));
            EXPECT_FALSE(d.But_Senden->isEnabled());
            EXPECT_FALSE(d.RB_Post->isEnabled());
            EXPECT_FALSE(d.E_Email->isEnabled());
            EXPECT_EQ(d.But_Schliessen->text(), QStringLiteral("Abbrechen"));
            EXPECT_TRUE(d.But_Schliessen->isEnabled());
            gestoppt = std::chrono::steady_clock::now();
            QTest::mouseClick(d.But_Schliessen, Qt::LeftButton);
        });
        warten.start(50);
        QTest::mouseClick(d.But_Senden, Qt::LeftButton);
        // Measures from the click on Abbrechen to the return of the click on Senden, which is how
        // long the user waits for the stop to take effect.
        EXPECT_LT(std::chrono::steady_clock::now() - gestoppt, std::chrono::seconds(1));

        EXPECT_TRUE(waehrendDesSendens);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Label_Status->text(), QStringLiteral("Der Versand wurde abgebrochen."));
        EXPECT_TRUE(d.But_Senden->isEnabled());
        EXPECT_TRUE(d.RB_Post->isEnabled());
        // One request instead of two: the stop came during the slow answer to the first, and the
        // second never went out.
        EXPECT_EQ(langsam.requests().size(), 1);
        EXPECT_TRUE(presenter.messages().isEmpty());
        QTest::mouseClick(d.But_Schliessen, Qt::LeftButton);
    });
    klicken("But_NeuerExport");

    EXPECT_EQ(presenter.dialogs(), QStringList{"TDialogJahresstatistikSenden"});
    EXPECT_EQ(tarvexIni().readString(u"AbgabeMaengelstatistik", u"2024"), abgabe);
    EXPECT_TRUE(QDir(programm.filePath(QStringLiteral("EmailExport"))).isEmpty());
}

TEST_F(SendenTest, SupportMailAsksForTheReplyAddress)
{
    presenter.onDialog([](QDialog& fenster) {
        auto& d = dynamic_cast<TFo_EMailExport&>(fenster);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("E-Mail an den Tarvex Support"));
        EXPECT_EQ(d.HelpContext(), 564);
        EXPECT_FALSE(d.SE_Jahr->isVisible());
        EXPECT_FALSE(d.Label_Jahr->isVisible());
        EXPECT_EQ(d.Label_Mitteilung->text(), QStringLiteral("Mitteilung an den Tarvex Support"));
        EXPECT_TRUE(d.Memo_Mitteilung->toPlainText().isEmpty());
        auto* senden = d.findChild<QPushButton*>(QStringLiteral("But_Ok"));
        EXPECT_EQ(senden->text(), QStringLiteral("Senden"));
        // With an empty address the button must send nothing, not even the do=test query: a box
        // asks for the address, the field gets the focus and the dialog stays open for another
        // try.
        d.E_Email->clear();
        QTest::mouseClick(senden, Qt::LeftButton);
        EXPECT_TRUE(d.E_Email->hasFocus());
        EXPECT_TRUE(senden->isEnabled());
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("But_Abbruch")), Qt::LeftButton);
    });
    presenter.answer(ui::Button::Ok);
    knopf("But_EMailExport")->trigger();

    EXPECT_EQ(presenter.dialogs(), QStringList{"TFo_EMailExport"});
    EXPECT_EQ(presenter.messages().value(0).text, QStringLiteral("Bitte geben Sie Ihre E-Mail-Adresse ein."));
    EXPECT_TRUE(dienst.requests().isEmpty());
}

TEST_F(SendenTest, F1OpensTheDialogsHelpAndOnTheHelpButtonItsOwn)
{
    // The help pages must exist in the program folder for F1 to have something to show; their
    // content does not matter, since the test compares only the page name.
    for (const char* seite : {"index", "100", "34", "710"})
        programm.writeFile(QStringLiteral("Hilfe/%1.html").arg(QLatin1String(seite)), "<html></html>");
    TDialogJahresstatistikSenden dialog(*dm, fenster.get());
    dialog.show();
    for (auto [feld, seite] : {std::pair<QWidget*, const char*>{dialog.E_Email, "34.html"}, {dialog.But_Hilfe, "710.html"}}) {
        dialog.activateWindow();
        // Activation is asynchronous, and a widget has the keyboard focus only in the active
        // window. The second pass needs it again, because the help window was opened in between.
        ASSERT_TRUE(QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; }));
        feld->setFocus();
        QTest::keyClick(feld, Qt::Key_F1);
        EXPECT_EQ(shownHelpPage(), QLatin1String(seite));
        // Closed so that the next pass cannot find the page of this one still showing.
        if (help::HelpWindow* hilfe = openHelpWindow())
            hilfe->close();
    }
}

} // namespace
