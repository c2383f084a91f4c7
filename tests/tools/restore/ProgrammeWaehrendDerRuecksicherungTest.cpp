// Programs started while a restore runs: the real restore, in a process of its own, is stopped while it holds
// the data folder. No program opens the database that is about to be replaced; each says so and ends (or, the
// purge tool, stays on its page), and once the restore has ended they work on the restored data.
#include "RuecksicherungUmgebung.h"

#include "frame/Data.h"
#include "frame/Programmstart.h"
#include "import/core/Data.h"
#include "platform/ui/TestPresenter.h"
#include "support/Bildschirm.h"
#include "tools/purge/Frm_Assistent.h"
#include "tools/restore/core/Ruecksicherung.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString WirdZurueckgesichert = QStringLiteral("werden gerade zurückgesichert");

// The real restore of the archive, stopped at its first progress report until fortsetzen().
class AngehalteneRuecksicherung
{
public:
    AngehalteneRuecksicherung(const QString& programm, const QString& archiv)
    {
        m_lauf.start(QStringLiteral(RUECKSICHERUNG_LAUF), {programm, archiv, QStringLiteral("anhalten")});
    }
    ~AngehalteneRuecksicherung()
    {
        if (m_lauf.state() != QProcess::NotRunning) {
            m_lauf.kill();
            m_lauf.waitForFinished();
        }
    }

    bool angehalten()
    {
        while (!m_lauf.canReadLine()) {
            if (!m_lauf.waitForReadyRead(30000))
                return false;
        }
        return m_lauf.readLine() == "angehalten\n";
    }
    // Lets the restore go on and answers its exit code.
    int fortsetzen()
    {
        m_lauf.write("\n");
        m_lauf.waitForBytesWritten();
        m_lauf.waitForFinished(60000);
        return m_lauf.exitStatus() == QProcess::NormalExit ? m_lauf.exitCode() : -1;
    }

private:
    QProcess m_lauf;
};

// The inodes of the data folder's database files that the process holds open: the one in the folder now, or one
// that a restore replaced ("tarvex.db (deleted)").
QList<ino_t> offeneDatenbanken(qint64 pid, const QString& daten)
{
    const QString datenbank = QDir(daten).filePath(QStringLiteral("tarvex.db"));
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    QList<ino_t> inodes;
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QByteArray link = QFile::encodeName(fds.filePath(fd));
        char ziel[4096];
        const ssize_t laenge = ::readlink(link.constData(), ziel, sizeof ziel - 1);
        struct stat datei = {};
        if (laenge <= 0 || ::stat(link.constData(), &datei) != 0)
            continue;
        const QString name = QFile::decodeName(QByteArray(ziel, int(laenge)));
        if (name == datenbank || name == datenbank + QStringLiteral(" (deleted)"))
            inodes << datei.st_ino;
    }
    return inodes;
}

ino_t inodeVon(const QString& datei)
{
    struct stat info = {};
    ::stat(QFile::encodeName(datei).constData(), &info);
    return info.st_ino;
}

class ProgrammeWaehrendDerRuecksicherungTest : public RuecksicherungTest
{
protected:
    // A copy of the program in the program folder, so that it finds this folder as its own.
    QString kopie(const QString& name, const char* programm) const
    {
        const QString ziel = QDir(this->programm()).filePath(name);
        if (!QFileInfo::exists(ziel)) {
            EXPECT_TRUE(QFile::copy(QString::fromLocal8Bit(programm), ziel));
            QFile(ziel).setPermissions(QFile(ziel).permissions() | QFileDevice::ExeOwner);
        }
        return ziel;
    }

    QList<ino_t> vonMirGeoeffnet() const { return offeneDatenbanken(QCoreApplication::applicationPid(), daten()); }
    ino_t jetzigeDatenbank() const { return inodeVon(QDir(daten()).filePath(QStringLiteral("tarvex.db"))); }

    QTemporaryDir m_heim;
};

// The real main program and import tool, each started while the restore holds the data folder: one box and the
// end, without ever having opened the database. Started after the restore, the main program works on the
// restored database.
TEST_F(ProgrammeWaehrendDerRuecksicherungTest, TheProgramsNeverOpenTheDataBeingReplacedAndThenWorkOnTheRestoredData)
{
    Bildschirm bildschirm;
    if (!bildschirm.bereit())
        GTEST_SKIP() << "no Xvfb";
    const QString tarvex2 = kopie(QStringLiteral("Tarvex2"), TARVEX2_PROGRAMM);
    const QString tarvexIm = kopie(QStringLiteral("TarvexIm"), TARVEXIM_PROGRAMM);

    AngehalteneRuecksicherung ruecksicherung(programm(), lage().datenarchiv());
    ASSERT_TRUE(ruecksicherung.angehalten());
    for (const QString& programm : {tarvex2, tarvexIm}) {
        SCOPED_TRACE(programm.toStdString());
        QProcess prozess;
        prozess.setProcessEnvironment(bildschirm.umgebung(m_heim.path()));
        prozess.start(programm, {});
        ASSERT_TRUE(prozess.waitForStarted());
        // Watched from the start until its box appears.
        bool geoeffnet = false;
        std::optional<std::uint32_t> box;
        const QDeadlineTimer frist(60000);
        while (!box && prozess.state() == QProcess::Running && !frist.hasExpired()) {
            geoeffnet = geoeffnet || !offeneDatenbanken(prozess.processId(), daten()).isEmpty();
            box = bildschirm.warten(Bildschirm::Art::Dialog, 0);
            QThread::msleep(10);
        }
        EXPECT_FALSE(geoeffnet);
        ASSERT_TRUE(box.has_value()) << prozess.readAllStandardError().toStdString();
        EXPECT_FALSE(bildschirm.warten(Bildschirm::Art::Hauptfenster, 0).has_value());
        bildschirm.schliessen(*box);
        ASSERT_TRUE(prozess.waitForFinished(30000));
        EXPECT_EQ(prozess.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(prozess.exitCode(), 0);
    }

    ASSERT_EQ(ruecksicherung.fortsetzen(), 0);
    EXPECT_EQ(stand(programm()), gesichert());
    QProcess prozess;
    prozess.setProcessEnvironment(bildschirm.umgebung(m_heim.path()));
    prozess.start(tarvex2, {});
    ASSERT_TRUE(prozess.waitForStarted());
    std::optional<std::uint32_t> haupt;
    const QDeadlineTimer frist(60000);
    while (!haupt && !frist.hasExpired()) {
        if (const auto box = bildschirm.warten(Bildschirm::Art::Dialog, 0))
            bildschirm.schliessen(*box);
        haupt = bildschirm.warten(Bildschirm::Art::Hauptfenster, 100);
    }
    ASSERT_TRUE(haupt.has_value()) << prozess.readAllStandardError().toStdString();
    EXPECT_EQ(offeneDatenbanken(prozess.processId(), daten()), QList<ino_t>{jetzigeDatenbank()});
    prozess.kill();
    prozess.waitForFinished();
}

// The starts of the main program and the import tool as the user reads them, the second restore, and the purge
// tool, whose deletion refused during the restore works on the restored data afterwards.
TEST_F(ProgrammeWaehrendDerRuecksicherungTest, EachProgramSaysThatTheDataAreBeingRestored)
{
    AngehalteneRuecksicherung ruecksicherung(programm(), lage().datenarchiv());
    ASSERT_TRUE(ruecksicherung.angehalten());
    ui::TestPresenter presenter;
    presenter.answer(ui::Button::Ok);
    presenter.answer(ui::Button::Ok);
    presenter.answer(ui::Button::Ok);
    {
        TDM dm(programm());
        dm.DataModuleCreate();
        EXPECT_TRUE(dm.Programm.ProgrammEndet);
        EXPECT_EQ(dm.Programm.Exitcode, DatenFehlerExitcode);
        EXPECT_FALSE(dm.AUDaten.Connected());
    }
    {
        const im::TDM dm(programm(), false);
        EXPECT_TRUE(dm.AnwendungBeenden());
        EXPECT_FALSE(dm.AUDaten.Connected());
    }
    EXPECT_TRUE(vonMirGeoeffnet().isEmpty());
    ASSERT_EQ(presenter.messages().size(), 2);
    for (const ui::Message& meldung : presenter.messages()) {
        EXPECT_EQ(meldung.icon, ui::Icon::Error);
        EXPECT_TRUE(meldung.text.contains(WirdZurueckgesichert)) << meldung.text.toStdString();
        EXPECT_TRUE(meldung.text.contains(QDir::toNativeSeparators(daten()))) << meldung.text.toStdString();
    }
    EXPECT_TRUE(presenter.messages()[0].text.endsWith(QStringLiteral("Tarvex wird beendet.")));

    Ruecksicherung zweite(programm());
    ASSERT_TRUE(zweite.ArchivOeffnen(lage().datenarchiv()));
    EXPECT_EQ(zweite.Ausfuehren(), Ruecksicherung::Ergebnis::RuecksicherungLaeuft);

    TFo_Assistent delvaro(programm());
    delvaro.cxButton1->click();
    delvaro.cxButton3->click();
    ASSERT_EQ(presenter.messages().size(), 3);
    EXPECT_TRUE(presenter.messages()[2].text.contains(WirdZurueckgesichert)) << presenter.messages()[2].text.toStdString();
    EXPECT_EQ(delvaro.cxPageControl1->currentWidget(), delvaro.cxTabSheet2);
    EXPECT_TRUE(vonMirGeoeffnet().isEmpty());

    ASSERT_EQ(ruecksicherung.fortsetzen(), 0);
    EXPECT_EQ(stand(programm()), gesichert());
    delvaro.cxButton3->click();
    EXPECT_EQ(delvaro.cxPageControl1->currentWidget(), delvaro.cxTabSheet3);
    EXPECT_EQ(vonMirGeoeffnet(), QList<ino_t>{jetzigeDatenbank()});
}

// A program that holds the data keeps the restore from starting, even before it has opened a table.
TEST_F(ProgrammeWaehrendDerRuecksicherungTest, AnOpenConnectionKeepsTheRestoreFromStarting)
{
    const QMap<QString, QByteArray> vorher = dateien(programm());
    {
        db::Database anderesProgramm;
        anderesProgramm.Open(daten());
        Ruecksicherung ruecksicherung(programm());
        ASSERT_TRUE(ruecksicherung.ArchivOeffnen(lage().datenarchiv()));
        EXPECT_EQ(ruecksicherung.Ausfuehren(), Ruecksicherung::Ergebnis::DateienGeoeffnet);
        EXPECT_EQ(dateien(programm()), vorher);
    }
    Ruecksicherung ruecksicherung(programm());
    ASSERT_TRUE(ruecksicherung.ArchivOeffnen(lage().datenarchiv()));
    EXPECT_EQ(ruecksicherung.Ausfuehren(), Ruecksicherung::Ergebnis::Erfolgreich) << ruecksicherung.Fehlertext().toStdString();
}

} // namespace
