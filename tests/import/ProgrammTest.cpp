// The real import tool, unattended: a folder import that ends at the exit marker, and later starts that hand
// their paths to the running tool.
#include "import/core/ImportLauf.h"

#include "import/Beispieldaten.h"
#include "import/Programmstart.h"
#include "import/core/Programmstart.h"
#include "platform/instance/Channel.h"
#include "platform/ui/TestPresenter.h"
#include "platform/ui/Window.h"
#include "support/Bildschirm.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace {

class ProgrammTest : public ::testing::Test
{
protected:
    ImportOrdner ordner;

    // A copy of the tool in the program folder, so that it finds this folder as its own.
    QString programm() const
    {
        const QString ziel = ordner.dir.filePath(QStringLiteral("TarvexIm"));
        if (!QFileInfo::exists(ziel)) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(TARVEXIM_PROGRAMM), ziel));
            QFile(ziel).setPermissions(QFile(ziel).permissions() | QFileDevice::ExeOwner);
        }
        return ziel;
    }

    QString ablage(const QString& name, const QByteArray& inhalt = {}) const
    {
        ordner.dir.writeFile(QStringLiteral("Import/") + name, inhalt);
        return ordner.dir.filePath(QStringLiteral("Import/") + name);
    }

    static QByteArray ergebnis(const QString& kennzeichen, const QString& vin)
    {
        Ergebnisdatei e;
        e.Kennzeichen = kennzeichen;
        e.Vin = vin;
        return e.xml();
    }

    QList<QVariantList> importiert()
    {
        db::Database db;
        db.Open(ordner.dir.datenPath());
        return Abfragezeilen(db, QStringLiteral("SELECT tarveximp.FahrzeugKennzeichen, EingangQuelle FROM tarveximp "
                                                "JOIN LOGIM ON TarvexImID = tarveximp.ID ORDER BY tarveximp.ID"));
    }

    static void starten(QProcess& p, const QString& programm, const QStringList& argumente)
    {
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(umgebung);
        p.start(programm, argumente);
        ASSERT_TRUE(p.waitForStarted());
    }
};

TEST_F(ProgrammTest, FolderRunImportsEveryFileAndEndsAtTheExitMarker)
{
    beispiel::importIni(ordner.path(), "[Import]\r\nShowAfterDirImport=NOTHING\r\n");
    ablage(QStringLiteral("a.xml"), ergebnis(QStringLiteral("HH-A 1"), QStringLiteral("WDB2030461A000001")));
    ablage(QStringLiteral("b.XML"), ergebnis(QStringLiteral("HH-B 2"), QStringLiteral("WDB2030461A000002")));
    ablage(QStringLiteral("c.awn"), ergebnis(QStringLiteral("HH-C 3"), QStringLiteral("WDB2030461A000003")));
    ablage(QStringLiteral("exit.aui"));

    QProcess tool;
    starten(tool, programm(), {ordner.dir.filePath(QStringLiteral("Import"))});
    ASSERT_TRUE(tool.waitForFinished(30000)) << "the tool waited for someone";
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_EQ(importiert(), (QList<QVariantList>{{QStringLiteral("HH-A 1"), QStringLiteral("V")},
                                                 {QStringLiteral("HH-B 2"), QStringLiteral("V")},
                                                 {QStringLiteral("HH-C 3"), QStringLiteral("V")}}));
    EXPECT_EQ(QDir(ordner.dir.filePath(QStringLiteral("Import"))).entryList(QDir::Files),
              (QStringList{QStringLiteral("a.BAK"), QStringLiteral("b.BAK"), QStringLiteral("c.BAK")}));
}

// The real tool on a settings file it cannot write: one note, then its main window, which works and ends as
// usual; the file stays as it is.
TEST_F(ProgrammTest, TheToolGoesOnAfterOneNoteOnAReadOnlySettingsFile)
{
    Bildschirm bildschirm;
    if (!bildschirm.bereit())
        GTEST_SKIP() << "no Xvfb";
    // The first start's answers are there, the defaults are not: the start writes them.
    beispiel::importIni(ordner.path());
    const QString ini = ordner.dir.filePath(QStringLiteral("tarvexim.Ini"));
    const auto inhalt = [&] {
        QFile f(ini);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    const QByteArray vorher = inhalt();
    QFile::setPermissions(ini, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    bildschirm.einHinweisUndNormalesEnde(programm(), ordner.dir.filePath(QStringLiteral("home")));
    EXPECT_EQ(inhalt(), vorher);
}

// The real tool's first start on a settings file it cannot write (the defaults are there, the answers are
// not), answered with Return as a user would: each question once, one note that the answers cannot be kept,
// then only the main window; the result named on the command line is imported and the file stays as it is.
TEST_F(ProgrammTest, FirstStartOnAReadOnlySettingsFileAsksOnceAndGoesOn)
{
    Bildschirm bildschirm;
    if (!bildschirm.bereit())
        GTEST_SKIP() << "no Xvfb";
    ordner.dir.writeFile(QStringLiteral("tarvexim.Ini"), beispiel::ImportIniOhneAntworten);
    QFile::setPermissions(ordner.dir.filePath(QStringLiteral("tarvexim.Ini")),
                          QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const QString datei = ablage(QStringLiteral("a.xml"), ergebnis(QStringLiteral("HH-A 1"), QStringLiteral("WDB2030461A000001")));

    const QString home = ordner.dir.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    QProcess tool;
    tool.setProcessEnvironment(bildschirm.umgebung(home));
    tool.start(programm(), {datei});
    ASSERT_TRUE(tool.waitForStarted());

    // Return on whatever asks, until nothing asks any more: a question that comes back is counted again.
    constexpr std::uint32_t Return = 0xff0d;
    int gefragt = 0;
    for (auto fenster = bildschirm.warten(Bildschirm::Art::Dialog, 30000); fenster && gefragt < 12; ++gefragt) {
        bildschirm.taste(*fenster, Return);
        std::optional<std::uint32_t> naechstes = fenster;
        QElapsedTimer uhr;
        uhr.start();
        while (naechstes == fenster && uhr.elapsed() < 10000)
            naechstes = bildschirm.warten(Bildschirm::Art::Dialog, 0);
        ASSERT_NE(naechstes, fenster) << "Return did not answer window " << gefragt + 1;
        fenster = naechstes ? naechstes : bildschirm.warten(Bildschirm::Art::Dialog, 1500);
    }
    EXPECT_EQ(gefragt, 4) << "sources, the note, automatic hand-over, installation complete";

    const auto haupt = bildschirm.warten(Bildschirm::Art::Hauptfenster, 15000);
    ASSERT_TRUE(haupt);
    for (int i = 0; i < 100 && importiert().isEmpty(); ++i)
        QTest::qWait(100);
    EXPECT_EQ(importiert(), (QList<QVariantList>{{QStringLiteral("HH-A 1"), QStringLiteral("D")}}));
    bildschirm.schliessen(*haupt);
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(ordner.lesen(QStringLiteral("tarvexim.Ini")), beispiel::ImportIniOhneAntworten);
}

// A first start gives the application its title: the name of its windows for the desktop, and the title of
// a window without one of its own.
TEST_F(ProgrammTest, AFirstStartSetsTheApplicationTitle)
{
    beispiel::importIni(ordner.path());
    const QString vorher = QCoreApplication::applicationName();
    const auto zurueck = qScopeGuard([&] { QCoreApplication::setApplicationName(vorher); });
    ui::TestPresenter presenter;
    QString titel;
    QTimer nachsehen;
    QObject::connect(&nachsehen, &QTimer::timeout, [&] {
        if (QWidget* haupt = ui::mainWindow(); haupt && haupt->isVisible()) {
            titel = QCoreApplication::applicationName();
            haupt->close();
        }
    });
    nachsehen.start(50);
    QTimer::singleShot(30000, [] { QCoreApplication::quit(); });
    EXPECT_EQ(im::Programmstart(ordner.path(), {}).Ausfuehren(), 0);
    EXPECT_EQ(titel, QStringLiteral("Tarvex Importmodul "));
}

TEST_F(ProgrammTest, LaterStartsHandTheirPathsToTheRunningTool)
{
    beispiel::importIni(ordner.path(), "[Import]\r\nShowAfterFileImport=NOTHING\r\n");
    QProcess erster;
    starten(erster, programm(), {});
    const QString socket =
        instance::Channel(im::UebergabeNachricht.toString(), ordner.path()).socketPath();
    QLocalSocket probe;
    for (int i = 0; i < 300 && probe.state() != QLocalSocket::ConnectedState; ++i) {
        probe.connectToServer(socket);
        if (!probe.waitForConnected(100))
            QTest::qWait(50);
    }
    ASSERT_EQ(probe.state(), QLocalSocket::ConnectedState);
    probe.disconnectFromServer();

    // The later start waits until both files are imported, in the order of its command line.
    const QString x = ablage(QStringLiteral("x.xml"), ergebnis(QStringLiteral("HH-X 1"), QStringLiteral("WDB2030461A000011")));
    const QString y = ablage(QStringLiteral("y.xml"), ergebnis(QStringLiteral("HH-Y 2"), QStringLiteral("WDB2030461A000012")));
    QProcess zweiter;
    starten(zweiter, programm(), {y, QStringLiteral("-L"), x});
    ASSERT_TRUE(zweiter.waitForFinished(30000));
    EXPECT_EQ(zweiter.exitCode(), 0);
    EXPECT_EQ(importiert(), (QList<QVariantList>{{QStringLiteral("HH-Y 2"), QStringLiteral("D")},
                                                 {QStringLiteral("HH-X 1"), QStringLiteral("D")}}));
    EXPECT_FALSE(QFileInfo::exists(ordner.path() + QStringLiteral("/TarvexIm.Log"))) << "-L of a later start opens no log";
    EXPECT_EQ(erster.state(), QProcess::Running);

    // An exit marker handed over ends the running tool.
    QProcess dritter;
    starten(dritter, programm(), {ablage(QStringLiteral("exit.aui"))});
    ASSERT_TRUE(dritter.waitForFinished(30000));
    ASSERT_TRUE(erster.waitForFinished(30000));
    EXPECT_EQ(erster.exitCode(), 0);
}

} // namespace
