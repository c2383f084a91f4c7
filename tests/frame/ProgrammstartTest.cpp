#include "frame/Data.h"
#include "frame/Programmstart.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/ini/IniFile.h"
#include "platform/instance/Channel.h"
#include "platform/ui/TestPresenter.h"
#include "platform/ui/Window.h"
#include "DataTestProgramm.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QLocalSocket>
#include <QMap>
#include <QProcess>
#include <QTest>
#include <QTimer>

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

    // Every file of the data folder and the ini files with a hash of their contents and their time.
    QMap<QString, QByteArray> stand() const
    {
        QMap<QString, QByteArray> dateien;
        QDirIterator it(programm.path(), {QStringLiteral("*.Ini"), QStringLiteral("*.db*"), QStringLiteral("*.dat")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString datei = it.next();
            QFile f(datei);
            f.open(QIODevice::ReadOnly);
            dateien[datei] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                             + QByteArray::number(it.fileInfo().lastModified().toMSecsSinceEpoch());
        }
        return dateien;
    }

    QString socketPfad() const { return instance::Channel(InstanzNachricht.toString(), programm.path()).socketPath(); }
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
                QTest::qWait(100);
                wiederhergestellt = haupt->isVisible() && !haupt->windowState().testFlag(Qt::WindowMinimized);
                aktiv = QApplication::activeWindow() == haupt;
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

TEST_F(ProgrammstartTest, TheApplicationCarriesTheProgramTitle)
{
    const QString vorher = QCoreApplication::applicationName();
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
    QCoreApplication::setApplicationName(vorher);
}

TEST_F(ProgrammstartTest, FailingMainWindowIsShownAndTheStartEnds)
{
    presenter.answer(ui::Button::Ok);
    const int ergebnis = Programmstart(programm.path()).Ausfuehren([](TDM&) -> std::unique_ptr<QWidget> {
        throw std::runtime_error("Das Fenster kann nicht erzeugt werden.");
    });
    EXPECT_EQ(ergebnis, 0);
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages().first().text, QStringLiteral("Das Fenster kann nicht erzeugt werden."));
}

} // namespace
