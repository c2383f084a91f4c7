#include "frame/Data.h"
#include "frame/Programmstart.h"
#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/ini/IniFile.h"
#include "platform/instance/Channel.h"
#include "platform/ui/TestPresenter.h"
#include "platform/ui/Window.h"
#include "DataTestProgramm.h"
#include "support/Bildschirm.h"
#include "support/OhneSonderrechte.h"
#include "support/Sonderdateien.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QLocalSocket>
#include <QMap>
#include <QProcess>
#include <QSplashScreen>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

#include <functional>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

class ProgrammstartTest : public ::testing::Test
{
protected:
    DataTestProgramm programm;
    ui::TestPresenter presenter;

    void SetUp() override { db::createDataFolder(programm.datenPath(), programm.filePath(QStringLiteral("install"))); }
    // The start gives the application the program's title; the tests after keep the test program's.
    void TearDown() override { QCoreApplication::setApplicationName(m_anwendung); }

    // A copy of the main program in the program folder, so that it finds this folder as its own.
    QString programmKopie() const
    {
        const QString ziel = programm.filePath(QStringLiteral("Tarvex2"));
        if (!QFileInfo::exists(ziel)) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(TARVEX2_PROGRAMM), ziel));
            QFile(ziel).setPermissions(QFile(ziel).permissions() | QFileDevice::ExeOwner);
        }
        return ziel;
    }

    // Every file of the data folder and the ini files with a hash of their contents and their time; not the empty
    // lock files that every opening of the data makes.
    QMap<QString, QByteArray> stand() const
    {
        QMap<QString, QByteArray> dateien;
        QDirIterator it(programm.path(), {QStringLiteral("*.Ini"), QStringLiteral("*.db*"), QStringLiteral("*.dat")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString datei = it.next();
            if (datei.endsWith(QLatin1String(".lck")))
                continue;
            QFile f(datei);
            f.open(QIODevice::ReadOnly);
            dateien[datei] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                             + QByteArray::number(it.fileInfo().lastModified().toMSecsSinceEpoch());
        }
        return dateien;
    }

    QString socketPfad() const { return instance::Channel(InstanzNachricht.toString(), programm.path()).socketPath(); }

private:
    const QString m_anwendung = QCoreApplication::applicationName();
};

TEST_F(ProgrammstartTest, SecondStartHandsOverAndEndsWithoutTouchingData)
{
    QWidget* haupt = nullptr;
    QWidget anderes;
    QProcess zweiter;
    QMap<QString, QByteArray> vorher;
    bool wiederhergestellt = false;
    bool aktiv = false;

    const int ergebnis = Programmstart(programm.path()).Ausfuehren([&](TDM&) {
        auto fenster = std::make_unique<QWidget>();
        haupt = fenster.get();
        QTimer::singleShot(0, haupt, [&] {
            // What a second start that went on would change: the company row and the ini defaults.
            DM->AUDaten.ExecuteDirect(QStringLiteral("DELETE FROM \"Firma\""));
            programm.writeFile(QStringLiteral("tarvex.Ini"), "[Datensicherung]\r\nTage=3\r\n");
            programm.writeFile(QStringLiteral("tarvexim.Ini"), "[Import]\r\n");
            vorher = stand();

            haupt->setWindowState(Qt::WindowMinimized);
            anderes.show();
            anderes.activateWindow();
            QObject::connect(&zweiter, &QProcess::finished, haupt, [&] {
                // The activation reaches the window through the window system's events.
                aktiv = QTest::qWaitFor([&] { return QApplication::activeWindow() == haupt; }, 30000);
                wiederhergestellt = haupt->isVisible() && !haupt->windowState().testFlag(Qt::WindowMinimized);
                QCoreApplication::quit();
            });
            zweiter.start(programmKopie(), {});
        });
        QTimer::singleShot(60000, haupt, [] { QCoreApplication::quit(); });
        return fenster;
    });

    EXPECT_EQ(ergebnis, 0);
    EXPECT_EQ(zweiter.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(zweiter.exitCode(), 0) << zweiter.readAllStandardError().toStdString();
    EXPECT_TRUE(wiederhergestellt);
    EXPECT_TRUE(aktiv);
    EXPECT_EQ(stand(), vorher);
    EXPECT_EQ(ui::mainWindow(), nullptr);
    EXPECT_EQ(DM, nullptr);
}

TEST_F(ProgrammstartTest, SocketOfAKilledProgramIsTakenOver)
{
    const QByteArray pfad = QFile::encodeName(socketPfad());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::copy(pfad.begin(), pfad.end(), addr.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ::close(fd);

    QProcess erster;
    erster.start(programmKopie(), {});
    ASSERT_TRUE(erster.waitForStarted());
    QLocalSocket probe;
    for (int i = 0; i < 300 && probe.state() != QLocalSocket::ConnectedState; ++i) {
        probe.connectToServer(socketPfad());
        if (!probe.waitForConnected(100))
            QTest::qWait(100);
    }
    ASSERT_EQ(probe.state(), QLocalSocket::ConnectedState);
    probe.disconnectFromServer();

    instance::Channel zweiter(InstanzNachricht.toString(), programm.path());
    ASSERT_FALSE(zweiter.claim());
    EXPECT_TRUE(zweiter.send());
    EXPECT_EQ(erster.state(), QProcess::Running);
    erster.kill();
    erster.waitForFinished();
}

TEST_F(ProgrammstartTest, CancelledUpgradeEndsWithoutMainWindow)
{
    {
        db::Database datenbank;
        datenbank.Open(programm.datenPath());
        datenbank.ExecuteDirect(QStringLiteral("DROP TABLE \"dokumente\""));
    }
    presenter.onDialog([](QDialog& upgrade) { upgrade.reject(); });
    bool erzeugt = false;
    const int ergebnis = Programmstart(programm.path()).Ausfuehren([&](TDM&) {
        erzeugt = true;
        return std::make_unique<QWidget>();
    });
    EXPECT_EQ(ergebnis, 0);
    EXPECT_FALSE(erzeugt);
    EXPECT_EQ(presenter.dialogs(), QStringList{QStringLiteral("Dlg_Update3")});
}

// A data folder the program cannot work with: one German message that names the file, what is wrong and what to
// do; the start ends with the data error's code, and nothing of the folder is created or changed.
TEST_F(ProgrammstartTest, AnUnusableDataFolderIsReportedOnceAndLeftAsItIs)
{
    const QString datenbank = programm.filePath(QStringLiteral("Daten/tarvex.db"));
    const auto ersetzen = [&](const QByteArray& inhalt) { programm.writeFile(QStringLiteral("Daten/tarvex.db"), inhalt); };
    const auto lesen = [&] {
        QFile f(datenbank);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    const struct
    {
        const char* fall;
        std::function<void()> vorbereiten;
        QStringList text;
        bool schreibgeschuetzt = false;
    } faelle[] = {
        {"database missing", [&] { QFile::remove(datenbank); },
         {QStringLiteral("Die Datei \"tarvex.db\" der Datenbank fehlt im Datenordner"), QStringLiteral("keine Daten angelegt"),
          QStringLiteral("verbunden"), QStringLiteral("Rücksicherung")}},
        {"code tables missing", [&] { QFile::remove(programm.filePath(QStringLiteral("Daten/codes.db"))); },
         {QStringLiteral("Die Datei \"codes.db\" der Datenbank fehlt")}},
        {"damaged", [&] { ersetzen(QByteArray(8192, 'T')); },
         {datenbank, QStringLiteral("ist beschädigt"), QStringLiteral("Rücksicherung")}},
        {"cut off", [&] { ersetzen(lesen().left(12288)); }, {datenbank, QStringLiteral("ist beschädigt")}},
        {"foreign",
         [&] {
             QFile::remove(datenbank);
             sqlite3* fremd = db::openConnection(datenbank, true);
             sqlite3_exec(fremd, "CREATE TABLE Kunden (Name TEXT); INSERT INTO Kunden VALUES ('Meier')", nullptr, nullptr, nullptr);
             sqlite3_close_v2(fremd);
         },
         {datenbank, QStringLiteral("keine Datenbank dieses Programms")}},
        {"read-only folder",
         [&] {
             QFile::setPermissions(programm.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                                        | QFile::ExeOther);
             QFile::setPermissions(programm.datenPath(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
             for (const char* datei : {"Daten/tarvex.db", "Daten/codes.db"})
                 QFile::setPermissions(programm.filePath(QLatin1String(datei)), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
         },
         {datenbank, QStringLiteral("nicht geschrieben"), QStringLiteral("Rechte am Datenordner"),
          QDir::toNativeSeparators(programm.datenPath())},
         true},
    };
    const QByteArray unversehrt = lesen();
    qsizetype gezeigt = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        f.vorbereiten();
        const QMap<QString, QByteArray> vorher = stand();
        const QStringList dateienVorher = QDir(programm.datenPath()).entryList(QDir::Files);
        presenter.answer(ui::Button::Ok);
        {
            const OhneSonderrechte rechte(f.schreibgeschuetzt);
            TDM dm(programm.path());
            dm.DataModuleCreate();
            EXPECT_TRUE(dm.Programm.ProgrammEndet);
            EXPECT_EQ(dm.Programm.Exitcode, DatenFehlerExitcode);
        }
        ASSERT_EQ(presenter.messages().size(), ++gezeigt);
        const ui::Message meldung = presenter.messages().last();
        EXPECT_EQ(meldung.icon, ui::Icon::Error);
        for (const QString& teil : f.text + QStringList{QStringLiteral("Tarvex wird beendet.")})
            EXPECT_TRUE(meldung.text.contains(teil)) << teil.toStdString() << "\n" << meldung.text.toStdString();
        for (const char* englisch : {"database", "disk", "malformed", "readonly", "permission", "denied"})
            EXPECT_FALSE(meldung.text.contains(QLatin1String(englisch), Qt::CaseInsensitive)) << meldung.text.toStdString();
        EXPECT_EQ(stand(), vorher);
        if (QString::fromLatin1(f.fall).endsWith(QLatin1String("missing"))) {
            EXPECT_EQ(QDir(programm.datenPath()).entryList(QDir::Files), dateienVorher) << "nothing created";
        }

        QFile::setPermissions(programm.datenPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        db::createDataFolder(programm.filePath(QStringLiteral("frisch")), programm.filePath(QStringLiteral("install")));
        for (const char* datei : {"tarvex.db", "codes.db"}) {
            QFile::remove(programm.filePath(QStringLiteral("Daten/") + QLatin1String(datei)));
            QFile::rename(programm.filePath(QStringLiteral("frisch/") + QLatin1String(datei)),
                          programm.filePath(QStringLiteral("Daten/") + QLatin1String(datei)));
        }
        QDir(programm.filePath(QStringLiteral("frisch"))).removeRecursively();
    }
    EXPECT_EQ(lesen().size(), unversehrt.size());
}

// Only a program folder without any data folder is set up anew; a start that ends on its data ends with a code.
TEST_F(ProgrammstartTest, OnlyAFolderWithoutDataFolderGetsNewData)
{
    QFile::remove(programm.filePath(QStringLiteral("Daten/tarvex.db")));
    presenter.answer(ui::Button::Ok);
    bool erzeugt = false;
    const auto starten = [&] {
        return Programmstart(programm.path()).Ausfuehren([&](TDM&) {
            erzeugt = true;
            auto fenster = std::make_unique<QWidget>();
            auto* ende = new QTimer(fenster.get());
            QObject::connect(ende, &QTimer::timeout, qApp, &QCoreApplication::quit);
            ende->start(10);
            return fenster;
        });
    };
    EXPECT_EQ(starten(), DatenFehlerExitcode);
    EXPECT_FALSE(erzeugt);
    EXPECT_FALSE(QFileInfo::exists(programm.filePath(QStringLiteral("Daten/tarvex.db"))));

    ASSERT_TRUE(QDir(programm.datenPath()).removeRecursively());
    EXPECT_EQ(starten(), 0);
    EXPECT_TRUE(erzeugt);
    EXPECT_TRUE(QFileInfo::exists(programm.filePath(QStringLiteral("Daten/tarvex.db"))));
}

// The program ending while no event loop runs (a start that ends on its data) must not end the loops that come
// after it in the same process: a dialog of a later start would close before it is shown.
TEST_F(ProgrammstartTest, EndingWithoutARunningLoopLeavesLaterLoopsRunning)
{
    Programmkontext kontext;
    const struct
    {
        const char* fall;
        std::function<void()> beenden;
    } faelle[] = {
        {"ended", [&] { AnwendungBeenden(kontext); }},
        {"ended on a failure", [&] { AnwendungBeenden(kontext, DatenFehlerExitcode); }},
        {"start on missing data",
         [&] {
             QFile::remove(programm.filePath(QStringLiteral("Daten/tarvex.db")));
             presenter.answer(ui::Button::Ok);
             EXPECT_EQ(Programmstart(programm.path()).Ausfuehren([](TDM&) { return std::make_unique<QWidget>(); }),
                       DatenFehlerExitcode);
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        f.beenden();
        QEventLoop schleife;
        QTimer::singleShot(0, &schleife, [&schleife] { schleife.exit(7); });
        EXPECT_EQ(schleife.exec(), 7);
    }
    EXPECT_TRUE(kontext.ProgrammEndet);
    EXPECT_EQ(kontext.Exitcode, DatenFehlerExitcode);
}

// Records the first paint of a window and what was on screen at that moment.
class ErsteMalung : public QObject
{
public:
    bool gemalt = false;
    bool splashSichtbar = false;

protected:
    bool eventFilter(QObject*, QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::Paint && !gemalt) {
            gemalt = true;
            for (QWidget* fenster : QApplication::topLevelWidgets())
                splashSichtbar = splashSichtbar || (qobject_cast<QSplashScreen*>(fenster) && fenster->isVisible());
        }
        return false;
    }
};

// The main window is shown only when it paints at once: nothing its creation left for later runs while it is
// on screen unpainted (black), and the splash screen stands in front of it until it has painted.
TEST_F(ProgrammstartTest, TheMainWindowPaintsAsItIsShown)
{
    ErsteMalung malung;
    bool schwarz = true;
    const int ergebnis = Programmstart(programm.path()).Ausfuehren([&](TDM&) {
        auto fenster = std::make_unique<QWidget>();
        fenster->resize(400, 300);
        fenster->installEventFilter(&malung);
        QTimer::singleShot(0, fenster.get(), [&, f = fenster.get()] { schwarz = f->isVisible() && !malung.gemalt; });
        auto* ende = new QTimer(fenster.get());
        QObject::connect(ende, &QTimer::timeout, qApp, &QCoreApplication::quit);
        ende->start(10);
        return fenster;
    });
    EXPECT_EQ(ergebnis, 0);
    EXPECT_TRUE(malung.gemalt);
    EXPECT_TRUE(malung.splashSichtbar);
    EXPECT_FALSE(schwarz);
}

TEST_F(ProgrammstartTest, TheApplicationCarriesTheProgramTitle)
{
    const int ergebnis = Programmstart(programm.path()).Ausfuehren([](TDM&) {
        auto fenster = std::make_unique<QWidget>();
        // Until the message loop runs and ends.
        auto* ende = new QTimer(fenster.get());
        QObject::connect(ende, &QTimer::timeout, qApp, &QCoreApplication::quit);
        ende->start(10);
        return fenster;
    });
    EXPECT_EQ(ergebnis, 0);
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Tarvex "));
}

// Settings files that cannot be written (read-only for everyone, also for root): the start says so once and
// goes on with what it read; the files stay as they are.
TEST_F(ProgrammstartTest, ReadOnlySettingsFilesAreReportedOnceAndTheStartGoesOn)
{
    Clock::setzeFest(QDateTime(QDate(2027, 1, 4), QTime(8, 0)));
    programm.writeFile(QStringLiteral("tarvex.Ini"), "[Datensicherung]\r\nTage=3\r\n");
    programm.writeFile(QStringLiteral("tarvexim.Ini"), "[Import]\r\n");
    for (const char* datei : {"tarvex.Ini", "tarvexim.Ini"})
        QFile::setPermissions(programm.filePath(QLatin1String(datei)),
                              QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const auto inis = [&] {
        QByteArray inhalt;
        for (const char* datei : {"tarvex.Ini", "tarvexim.Ini"}) {
            QFile f(programm.filePath(QLatin1String(datei)));
            f.open(QIODevice::ReadOnly);
            inhalt += f.readAll();
        }
        return inhalt;
    };
    presenter.answer(ui::Button::Ok);
    bool offen = false;
    const int ergebnis = Programmstart(programm.path()).Ausfuehren([&](TDM& dm) {
        offen = dm.AUDaten.Connected();
        auto fenster = std::make_unique<QWidget>();
        auto* ende = new QTimer(fenster.get());
        QObject::connect(ende, &QTimer::timeout, qApp, &QCoreApplication::quit);
        ende->start(10);
        return fenster;
    });
    Clock::zuruecksetzen();
    EXPECT_EQ(ergebnis, 0);
    EXPECT_TRUE(offen);
    ASSERT_EQ(presenter.messages().size(), 1);
    const ui::Message meldung = presenter.messages().first();
    EXPECT_EQ(meldung.icon, ui::Icon::Warning);
    for (const QString& teil : {QStringLiteral("tarvex.Ini"), QStringLiteral("tarvexim.Ini"),
                                QStringLiteral("können erst gespeichert werden, wenn")})
        EXPECT_TRUE(meldung.text.contains(teil)) << meldung.text.toStdString();
    EXPECT_EQ(inis(), QByteArray("[Datensicherung]\r\nTage=3\r\n[Import]\r\n"));
}

// The real program on a settings file it cannot write: one note, then the main window, which works and ends
// as usual; the file stays as it is.
TEST_F(ProgrammstartTest, TheProgramGoesOnAfterOneNoteOnAReadOnlySettingsFile)
{
    Bildschirm bildschirm;
    if (!bildschirm.bereit())
        GTEST_SKIP() << "no Xvfb";
    // Without this year's key the start writes it.
    programm.writeFile(QStringLiteral("tarvex.Ini"), "[Datensicherung]\r\nTage=3\r\n");
    QFile::setPermissions(programm.filePath(QStringLiteral("tarvex.Ini")), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const auto ini = [&] {
        QFile f(programm.filePath(QStringLiteral("tarvex.Ini")));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };

    bildschirm.einHinweisUndNormalesEnde(programmKopie(), programm.filePath(QStringLiteral("home")));
    EXPECT_EQ(ini(), QByteArray("[Datensicherung]\r\nTage=3\r\n"));
}

// The started program may take 2 GB of memory of its own, far more than it needs: a read without end fails
// the test instead of filling the machine.
void speicherBegrenzen()
{
    const rlimit grenze{rlim_t(2) << 30, rlim_t(2) << 30};
    ::setrlimit(RLIMIT_DATA, &grenze);
}

// The real program on a settings file it cannot read (a pipe, a link to an endless device, far too large):
// the one note of a settings file it cannot use, then the main window, which ends as usual; the file stays.
TEST_F(ProgrammstartTest, TheProgramGoesOnAfterOneNoteOnASettingsFileItCannotRead)
{
    Bildschirm bildschirm;
    if (!bildschirm.bereit())
        GTEST_SKIP() << "no Xvfb";
    for (const sonderdatei::Art art : sonderdatei::alle) {
        SCOPED_TRACE(sonderdatei::name(art));
        const QString ini = programm.filePath(QStringLiteral("tarvex.Ini"));
        sonderdatei::anlegen(ini, art);

        bildschirm.einHinweisUndNormalesEnde(programmKopie(), programm.filePath(QStringLiteral("home")), speicherBegrenzen);
        EXPECT_EQ(QFileInfo(ini).isSymLink(), art == sonderdatei::Art::Endlos);
        EXPECT_EQ(QFileInfo(ini).size(), art == sonderdatei::Art::Riesig ? 100 * 1024 * 1024 : 0);
    }
}

// The real program on a version file that is none (a pipe, a link to an endless device): the main window
// without a note, and the usual end.
TEST_F(ProgrammstartTest, AVersionFileThatIsNoneLeavesTheStartAsItIs)
{
    Bildschirm bildschirm;
    if (!bildschirm.bereit())
        GTEST_SKIP() << "no Xvfb";
    for (const sonderdatei::Art art : {sonderdatei::Art::Pipe, sonderdatei::Art::Endlos}) {
        SCOPED_TRACE(sonderdatei::name(art));
        sonderdatei::anlegen(QDir(programm.datenPath()).filePath(QStringLiteral("version.dat")), art);
        const QString home = programm.filePath(QStringLiteral("home"));
        QDir().mkpath(home);
        QProcess prozess;
        prozess.setProcessEnvironment(bildschirm.umgebung(home));
        prozess.setChildProcessModifier(speicherBegrenzen);
        prozess.start(programmKopie(), {});
        ASSERT_TRUE(prozess.waitForStarted());

        const auto hauptfenster = bildschirm.warten(Bildschirm::Art::Hauptfenster, 30000);
        EXPECT_TRUE(hauptfenster.has_value());
        EXPECT_FALSE(bildschirm.warten(Bildschirm::Art::Dialog, 1500).has_value());
        if (hauptfenster)
            bildschirm.schliessen(*hauptfenster);
        if (!prozess.waitForFinished(20000)) {
            prozess.kill();
            prozess.waitForFinished();
        }
        EXPECT_EQ(prozess.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(prozess.exitCode(), 0) << prozess.readAllStandardError().toStdString();
    }
}

TEST_F(ProgrammstartTest, FailingMainWindowIsShownAndTheStartEnds)
{
    presenter.answer(ui::Button::Ok);
    const int ergebnis = Programmstart(programm.path()).Ausfuehren([](TDM&) -> std::unique_ptr<QWidget> {
        throw std::runtime_error("Das Fenster kann nicht erzeugt werden.");
    });
    EXPECT_NE(ergebnis, 0);
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages().first().text, QStringLiteral("Das Fenster kann nicht erzeugt werden."));
}

} // namespace
