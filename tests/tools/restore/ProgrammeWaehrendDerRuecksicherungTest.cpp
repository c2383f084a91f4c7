// Programs started while a restore runs: the real restore, in a process of its own, is stopped while it holds
// the data folder. No program opens the database that is about to be replaced; each says so and ends (or, the
// purge tool, stays on its page), and once the restore has ended they work on the restored data.
#include "RuecksicherungUmgebung.h"

#include "frame/Data.h"
#include "frame/Programmstart.h"
#include "import/core/Data.h"
#include "platform/ui/TestPresenter.h"
#include "support/Bildschirm.h"
#include "support/OhneSonderrechte.h"
#include "platform/db/Database.h"
#include "tools/purge/Frm_Assistent.h"
#include "tools/restore/core/Ruecksicherung.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QThread>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString WirdZurueckgesichert = QStringLiteral("werden gerade zurückgesichert");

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

    // Opens the program folder and the home folder to an ordinary user: every folder and program may be used,
    // every file read and written.
    void fuerGewoehnlicheBenutzerOeffnen() const
    {
        QDirIterator alles(programm(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDirIterator::Subdirectories);
        while (alles.hasNext()) {
            const QFileInfo datei(alles.next());
            ::chmod(QFile::encodeName(datei.filePath()).constData(), datei.isDir() || datei.isExecutable() ? 0777 : 0666);
        }
        for (const QString& ordner : {programm(), m_heim.path()})
            ::chmod(QFile::encodeName(ordner).constData(), 0777);
    }

    QString sperrdatei() const { return QDir(daten()).filePath(QStringLiteral("tarvex.db.lck")); }
    // Makes the lock file one that only another user may open: as root it stays root's, for an ordinary user (the
    // programs then run as "nobody"); a user who is not root makes it one that nobody but root may open.
    void sperrdateiEinesAnderen() const
    {
        ::chmod(QFile::encodeName(sperrdatei()).constData(), ::geteuid() == 0 ? 0600 : 0);
    }

    QList<ino_t> vonMirGeoeffnet() const { return offeneDatenbanken(QCoreApplication::applicationPid(), daten()); }
    ino_t jetzigeDatenbank() const { return inodeVon(QDir(daten()).filePath(QStringLiteral("tarvex.db"))); }

    // Starts the program (as an ordinary user when asked) and watches it from its start until its first box: the box
    // stands alone, without the main window, and the program never opened the database (or `geoeffnet` receives
    // whether it did); once the box is closed, the program ends with a failure code.
    void endetMitEinemHinweis(const Bildschirm& bildschirm, const QString& programm, bool ohneSonderrechte = false,
                              bool* geoeffnet = nullptr)
    {
        SCOPED_TRACE(programm.toStdString());
        QProcess prozess;
        prozess.setProcessEnvironment(bildschirm.umgebung(m_heim.path()));
        if (ohneSonderrechte)
            ohneSonderrechteStarten(prozess);
        prozess.start(programm, {});
        ASSERT_TRUE(prozess.waitForStarted());
        bool offen = false;
        std::optional<std::uint32_t> box;
        const QDeadlineTimer frist(60000);
        while (!box && prozess.state() == QProcess::Running && !frist.hasExpired()) {
            offen = offen || !offeneDatenbanken(prozess.processId(), daten()).isEmpty();
            box = bildschirm.warten(Bildschirm::Art::Dialog, 0);
            QThread::msleep(10);
        }
        if (geoeffnet)
            *geoeffnet = offen;
        else
            EXPECT_FALSE(offen);
        ASSERT_TRUE(box.has_value()) << prozess.readAllStandardError().toStdString();
        EXPECT_FALSE(bildschirm.warten(Bildschirm::Art::Hauptfenster, 0).has_value());
        bildschirm.schliessen(*box);
        ASSERT_TRUE(prozess.waitForFinished(30000));
        EXPECT_EQ(prozess.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(prozess.exitCode(), 0);
    }

    // Starts the main program, closes the boxes of its start and waits for its main window: it works on the database
    // that is in the data folder now.
    void arbeitetAufDenDaten(const Bildschirm& bildschirm, const QString& programm)
    {
        QProcess prozess;
        prozess.setProcessEnvironment(bildschirm.umgebung(m_heim.path()));
        prozess.start(programm, {});
        ASSERT_TRUE(prozess.waitForStarted());
        std::optional<std::uint32_t> haupt;
        const QDeadlineTimer frist(60000);
        while (!haupt && !frist.hasExpired() && prozess.state() == QProcess::Running) {
            if (const auto box = bildschirm.warten(Bildschirm::Art::Dialog, 0))
                bildschirm.schliessen(*box);
            haupt = bildschirm.warten(Bildschirm::Art::Hauptfenster, 100);
        }
        EXPECT_TRUE(haupt.has_value()) << prozess.readAllStandardError().toStdString();
        EXPECT_EQ(offeneDatenbanken(prozess.processId(), daten()), QList<ino_t>{jetzigeDatenbank()});
        prozess.kill();
        prozess.waitForFinished();
    }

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
    for (const QString& programm : {tarvex2, tarvexIm})
        endetMitEinemHinweis(bildschirm, programm);

    ASSERT_EQ(ruecksicherung.fortsetzen(), 0);
    EXPECT_EQ(stand(programm()), gesichert());
    arbeitetAufDenDaten(bildschirm, tarvex2);
}

// A restore ended by force while it puts its files in place, as the user may end a program that seems to hang: the
// main program started next finishes it and works on the whole restored data.
TEST_F(ProgrammeWaehrendDerRuecksicherungTest, AfterARestoreKilledAtItsRenamesTheMainProgramWorksOnTheRestoredData)
{
    Bildschirm bildschirm;
    if (!bildschirm.bereit())
        GTEST_SKIP() << "no Xvfb";
    const QString tarvex2 = kopie(QStringLiteral("Tarvex2"), TARVEX2_PROGRAMM);
    {
        AngehalteneRuecksicherung ruecksicherung(programm(), lage().datenarchiv(), QStringLiteral("tarvex.Ini"));
        ASSERT_TRUE(ruecksicherung.angehalten());
        ruecksicherung.toeten();
    }
    arbeitetAufDenDaten(bildschirm, tarvex2);
    EXPECT_EQ(stand(programm()).toStdString(), gesichert().toStdString());
    EXPECT_TRUE(stagingReste().isEmpty());
}

// The lock file of the data belongs to another user, who alone may open it (a run with umask 077 leaves it so): the
// real main program and import tool, started by an ordinary user, take no lock and so never open the data; each
// says why in one box and ends. The restore says the same reason, not that files are open.
TEST_F(ProgrammeWaehrendDerRuecksicherungTest, WithoutTheLockOfTheDataNoProgramOpensThem)
{
    Bildschirm bildschirm;
    if (!bildschirm.bereit())
        GTEST_SKIP() << "no Xvfb";
    const QString tarvex2 = kopie(QStringLiteral("Tarvex2"), TARVEX2_PROGRAMM);
    const QString tarvexIm = kopie(QStringLiteral("TarvexIm"), TARVEXIM_PROGRAMM);
    const QString archiv = QDir(programm()).filePath(QStringLiteral("Tarvex_NW-1-23-4567-01_.zip"));
    ASSERT_TRUE(QFile::copy(lage().datenarchiv(), archiv));
    fuerGewoehnlicheBenutzerOeffnen();
    ASSERT_TRUE(QFileInfo::exists(sperrdatei()));
    sperrdateiEinesAnderen();
    const QMap<QString, QByteArray> vorher = dateien(daten());

    for (const QString& programm : {tarvex2, tarvexIm})
        endetMitEinemHinweis(bildschirm, programm, true);

    QProcess ruecksicherung;
    ohneSonderrechteStarten(ruecksicherung);
    ruecksicherung.start(QStringLiteral(RUECKSICHERUNG_LAUF), {programm(), archiv});
    ASSERT_TRUE(ruecksicherung.waitForFinished(60000));
    EXPECT_EQ(ruecksicherung.exitCode(), 1);
    const QString grund = QString::fromUtf8(ruecksicherung.readAllStandardOutput());
    for (const QString& teil : {QDir::toNativeSeparators(sperrdatei()), QStringLiteral("Es fehlt das Recht")})
        EXPECT_TRUE(grund.contains(teil)) << teil.toStdString() << "\n" << grund.toStdString();
    EXPECT_TRUE(dateien(daten()) == vorher);
}

// A lock file of the data that cannot be used (of another user, a folder in its place, missing from a data folder
// the user may only read) is no lock: neither of the four programs opens the data, and each names the file and
// its fault, never that files are open. One that the user may only read still serves the programs (a shared lock
// needs no more); the restore, which must lock it exclusively, says why it cannot.
TEST_F(ProgrammeWaehrendDerRuecksicherungTest, EachProgramNamesTheFaultOfALockFileItCannotUse)
{
    const QString archiv = QDir(programm()).filePath(QStringLiteral("Tarvex_NW-1-23-4567-01_.zip"));
    ASSERT_TRUE(QFile::copy(lage().datenarchiv(), archiv));
    fuerGewoehnlicheBenutzerOeffnen();
    const QString keineDatei = QStringLiteral("kann nicht verwendet werden. Sie ist keine gewöhnliche Datei.");
    const QString keinRecht = QStringLiteral("kann nicht geöffnet oder nicht geschrieben werden: Es fehlt das Recht");
    const struct
    {
        const char* fall;
        std::function<void()> vorbereiten;
        QString text;
        bool programmeArbeiten = false;
    } faelle[] = {
        {"a folder in its place", [&] { QFile::remove(sperrdatei()); QDir().mkdir(sperrdatei()); }, keineDatei},
        {"another user's file", [&] { sperrdateiEinesAnderen(); }, keinRecht},
        {"a read-only data folder without it",
         [&] {
             QFile::remove(sperrdatei());
             ::chmod(QFile::encodeName(daten()).constData(), 0555);
         },
         keinRecht},
        {"a file the user may only read", [&] { ::chmod(QFile::encodeName(sperrdatei()).constData(), 0444); }, keinRecht,
         true},
    };
    // The data as they are; the settings get the programs' defaults.
    const QMap<QString, QByteArray> vorher = dateien(daten());
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        f.vorbereiten();
        const QStringList teile{QDir::toNativeSeparators(sperrdatei()), f.text};
        const auto pruefen = [&teile](const QString& text) {
            for (const QString& teil : teile)
                EXPECT_TRUE(text.contains(teil)) << teil.toStdString() << "\n" << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("geöffnet sind"))) << text.toStdString();
        };
        ui::TestPresenter presenter;
        {
            const OhneSonderrechte rechte;
            if (!f.programmeArbeiten) {
                presenter.answer(ui::Button::Ok);
                presenter.answer(ui::Button::Ok);
                presenter.answer(ui::Button::Ok);
                {
                    TDM dm(programm());
                    dm.DataModuleCreate();
                    EXPECT_EQ(dm.Programm.Exitcode, DatenFehlerExitcode);
                    EXPECT_FALSE(dm.AUDaten.Connected());
                }
                {
                    const im::TDM dm(programm(), false);
                    EXPECT_TRUE(dm.AnwendungBeenden());
                    EXPECT_FALSE(dm.AUDaten.Connected());
                }
                TFo_Assistent delvaro(programm());
                delvaro.cxButton1->click();
                delvaro.cxButton3->click();
                EXPECT_EQ(delvaro.cxPageControl1->currentWidget(), delvaro.cxTabSheet2);
                EXPECT_TRUE(vonMirGeoeffnet().isEmpty());
            } else {
                db::Database anderesProgramm;
                EXPECT_NO_THROW(anderesProgramm.Open(daten()));
            }
            Ruecksicherung ruecksicherung(programm());
            ASSERT_TRUE(ruecksicherung.ArchivOeffnen(archiv));
            EXPECT_EQ(ruecksicherung.Ausfuehren(), Ruecksicherung::Ergebnis::Fehlgeschlagen);
            pruefen(ruecksicherung.Fehlertext());
        }
        ASSERT_EQ(presenter.messages().size(), f.programmeArbeiten ? 0 : 3);
        for (const ui::Message& meldung : presenter.messages()) {
            EXPECT_EQ(meldung.icon, ui::Icon::Error);
            pruefen(meldung.text);
        }
        EXPECT_TRUE(dateien(daten()) == vorher);

        ::chmod(QFile::encodeName(daten()).constData(), 0777);
        QDir().rmdir(sperrdatei());
        QFile::remove(sperrdatei());
        QFile neu(sperrdatei());
        ASSERT_TRUE(neu.open(QIODevice::WriteOnly));
        ::chmod(QFile::encodeName(sperrdatei()).constData(), 0666);
    }
}

// The lock file removed while a restore runs: a program started then makes a new one and opens the old data, which
// the restore then no longer replaces; it says why. The import tool, meeting the tables the restore holds, ends.
TEST_F(ProgrammeWaehrendDerRuecksicherungTest, ARestoreWhoseLockFileWasRemovedReplacesNothing)
{
    Bildschirm bildschirm;
    if (!bildschirm.bereit())
        GTEST_SKIP() << "no Xvfb";
    const QString tarvexIm = kopie(QStringLiteral("TarvexIm"), TARVEXIM_PROGRAMM);
    const QString sperrdatei = QDir(daten()).filePath(QStringLiteral("tarvex.db.lck"));

    AngehalteneRuecksicherung ruecksicherung(programm(), lage().datenarchiv());
    ASSERT_TRUE(ruecksicherung.angehalten());
    ASSERT_TRUE(QFile::remove(sperrdatei));
    bool geoeffnet = false;
    endetMitEinemHinweis(bildschirm, tarvexIm, false, &geoeffnet);
    db::Database anderesProgramm;
    anderesProgramm.Open(daten());

    EXPECT_EQ(ruecksicherung.fortsetzen(), 1);
    const QString grund = ruecksicherung.ausgabe();
    for (const QString& teil : {QDir::toNativeSeparators(sperrdatei), QStringLiteral("entfernt oder ersetzt"),
                                QStringLiteral("nichts zurückgesichert")})
        EXPECT_TRUE(grund.contains(teil)) << teil.toStdString() << "\n" << grund.toStdString();
    EXPECT_EQ(stand(programm()), aktuell());
    EXPECT_EQ(vonMirGeoeffnet(), QList<ino_t>{jetzigeDatenbank()});
    EXPECT_TRUE(stagingReste().isEmpty());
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
