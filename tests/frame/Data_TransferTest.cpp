/*
 * Runs the background update check of the start page against an HTTP server inside the test
 * process, with no outside network needed. The fixture writes the server's address into the
 * install SQL and a long overdue check into the ini file, then publishes its transfer module and
 * window through global pointers. The tests call the reminder step by hand and let the event loop
 * deliver the answer. A last test starts a whole program and measures how fast it ends while an
 * answer is still outstanding.
 */
#include "HauptfensterTestUmgebung.h"

#include "frame/Data_Transfer.h"
#include "frame/Frm_Startseite.h"
#include "frame/Programmstart.h"
#include "platform/db/Installation.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/Window.h"
#include "support/net/HttpServer.h"
#include "support/net/NetTestSupport.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QThread>
#include <QTimer>

using namespace std::chrono_literals;
using nettest::HttpReply;
using nettest::HttpRequest;
using nettest::HttpServer;

namespace {

QByteArray updateserverSql(const HttpServer& server)
{
    return "INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('UPDATE', 'URL1-VERSION', '" +
           server.url(QStringLiteral("/version.txt")).toUtf8() + "');\n";
}

// The start page with the program's background check, update server 1 on a local server.
class HintergrundpruefungTest : public HauptfensterTest
{
protected:
    HttpServer server{[](const HttpRequest&) { return HttpReply::ok("0110 3.2.0.9 1\n0111 3.2.0.10 2\n"); }};
    std::unique_ptr<TDM_Transfer> transfer = std::make_unique<TDM_Transfer>();

    void vorbereiten() override
    {
        programm.writeFile(QStringLiteral("install/zz_update.sql"), updateserverSql(server));
        // The last check lies years back, far beyond the 30 days of checkdays, so a check is due.
        programm.writeFile(QStringLiteral("tarvex.Ini"), "[OnlineUpdate]\r\ncheckdays=30\r\nlastcheck=31.01.2008\r\n");
    }
    void SetUp() override
    {
        HauptfensterTest::SetUp();
        fenster->Startseite->Timer1->stop(); // these tests run the update step themselves
        // Reads the ini file written in vorbereiten, so it has to come after that step.
        EinstellungenLaden(programm.path());
        DM_Transfer = transfer.get();
        ui::setMainWindow(fenster.get());
        dm->Programm.InstallierteVersion = QStringLiteral("3.2.0");
    }
    void TearDown() override
    {
        // The global pointers are cleared before the objects behind them go, so that nothing
        // reaches a destroyed window or module through them.
        ui::setMainWindow(nullptr);
        DM_Transfer = nullptr;
        transfer.reset();
        HauptfensterTest::TearDown();
    }

    QString liste() const { return fenster->Startseite->Memo->toPlainText(); }
    // Opens the file anew at every call, so it shows what was stored on disk and not the loaded
    // settings.
    QString ini(const char* schluessel) const
    {
        return ini::IniFile(programm.filePath(QStringLiteral("tarvex.Ini"))).readString(u"OnlineUpdate", QString::fromLatin1(schluessel));
    }
};

const QString hinweis = QStringLiteral("Eine neuere Version von Tarvex steht zur Verfügung.\n"
                                       "Unter Optionen Update können Sie ein Onlineupdate durchführen.");

TEST_F(HintergrundpruefungTest, ADueCheckRemindsOfTheNewerVersionAndRecordsItself)
{
    fenster->Startseite->Memo->setPlainText(QStringLiteral("Importmodul"));
    fenster->Startseite->UpdateHinweisAnzeigen();
    EXPECT_TRUE(dm->Programm.UpdatePruefungGestartet);
    EXPECT_EQ(liste(), "Importmodul") << "the first step only asks for the check";
    // The answer arrives while events are processed; the reminder must then appear without a
    // second call of UpdateHinweisAnzeigen.
    ASSERT_TRUE(QTest::qWaitFor([this] { return liste().contains(hinweis); }, 30000));
    EXPECT_EQ(liste(), "Importmodul\n\n" + hinweis);
    EXPECT_EQ(dm->Programm.NeuesteVersion, "3.2.0.10");
    EXPECT_EQ(ini("lastversion"), "3.2.0.10");
    EXPECT_EQ(ini("lastcheck"), "10.03.2026");

    // The next pass reminds at once; a check done today is not repeated.
    fenster->Startseite->Memo->clear();
    fenster->Startseite->UpdateHinweisAnzeigen();
    EXPECT_EQ(liste(), hinweis);
    // Clearing the flag and reloading the settings imitates a new start, now with today's date as
    // the last check.
    dm->Programm.UpdatePruefungGestartet = false;
    EinstellungenLaden(programm.path());
    fenster->Startseite->UpdateHinweisAnzeigen();
    EXPECT_EQ(dm->Programm.NeuesteVersion, "3.2.0") << "no new result yet";
    // Gives a request started by mistake time to reach the server; the one counted comes from the
    // first check.
    QTest::qWait(50);
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(HintergrundpruefungTest, NoCheckAndNoReminderWithCheckdaysZero)
{
    Einstellungen().UpdatePruefTage = 0;
    // Called twice because the first step asks for a check and a later one would show the
    // reminder.
    fenster->Startseite->UpdateHinweisAnzeigen();
    fenster->Startseite->UpdateHinweisAnzeigen();
    QTest::qWait(50);
    EXPECT_EQ(liste(), "");
    EXPECT_TRUE(server.requests().isEmpty());
}

// The whole program: a check that hangs on its server does not hold up the end.
TEST(Hintergrundpruefung, TheProgramEndsWithinTwoSecondsWhileTheServerHangs)
{
    ui::TestPresenter presenter;
    // The answer is held back for 30 s, so an end that waited for it would miss the limit of 2 s
    // by far.
    HttpServer server([](const HttpRequest&) { return HttpReply{HttpReply::ok("0111 9.9 1").data, 30s}; });
    DataTestProgramm programm;
    programm.writeFile(QStringLiteral("install/zz_update.sql"), updateserverSql(server));
    programm.writeFile(QStringLiteral("tarvex.Ini"), "[OnlineUpdate]\r\nlastcheck=31.01.2008\r\n");
    // Has to follow the writing of zz_update.sql, as the data folder is created from the SQL files
    // in install.
    db::createDataFolder(programm.datenPath(), programm.filePath(QStringLiteral("install")));

    QElapsedTimer seitEnde;
    Programmstart(programm.path()).Ausfuehren([&](TDM&) {
        auto fenster = std::make_unique<QWidget>();
        QTimer::singleShot(0, fenster.get(), [&] {
            UpdatePruefungStarten(30, QStringLiteral("31.01.2008"));
            QTimer* warten = new QTimer(qApp);
            QObject::connect(warten, &QTimer::timeout, [&, warten] {
                // The window is shown while events are processed before the event loop runs; a quit then
                // would be lost.
                if (server.requests().isEmpty() || QThread::currentThread()->loopLevel() == 0)
                    return;
                // Deleted later because the timer is still sending its signal here.
                warten->deleteLater();
                seitEnde.start();
                QCoreApplication::quit();
            });
            warten->start(10);
        });
        return fenster;
    });
    // Stays invalid when the program ended in another way than through the timer; the elapsed time
    // would then mean nothing.
    ASSERT_TRUE(seitEnde.isValid());
    EXPECT_LT(seitEnde.elapsed(), 2000);
    EXPECT_EQ(ini::IniFile(programm.filePath(QStringLiteral("tarvex.Ini"))).readString(u"OnlineUpdate", u"lastcheck"),
              "31.01.2008")
        << "a stopped check records nothing";
}

} // namespace
