// A restore ended by force while it puts the files in place, and one that meets a writer of the ini files: the real
// restore, in a process of its own, is held just before it renames a file onto a given name.
#include "RuecksicherungUmgebung.h"

#include "support/OhneSonderrechte.h"

#include "frame/Data.h"
#include "import/core/Data.h"
#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/TestPresenter.h"
#include "platform/zip/ZipTestFiles.h"
#include "tools/restore/core/Ruecksicherung.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QSaveFile>

#include <sqlite3.h>
#include <sys/stat.h>

#include <functional>
#include <mutex>
#include <thread>

namespace {

class AbgebrocheneRuecksicherungTest : public RuecksicherungTest
{
protected:
    void SetUp() override
    {
        RuecksicherungTest::SetUp();
        // The import tool's settings differ from those of the backup too.
        ziptest::writeFile(QDir(programm()).filePath(QStringLiteral("tarvexim.Ini")), "[Test]\r\nStand=aktuell\r\n");
    }

    // stand() and the import tool's settings: either all as before the restore or all as in the backup.
    QString ganz() const
    {
        return stand(programm()) + QLatin1Char('|')
            + ini::IniFile(QDir(programm()).filePath(QStringLiteral("tarvexim.Ini"))).readString(u"Test", u"Stand");
    }
    static QString alt() { return aktuell() + QStringLiteral("|aktuell"); }
    static QString neu() { return gesichert() + QLatin1Char('|'); }

    // What a restore leaves in the data folder while it is not done: its staging folder and its journal.
    QStringList reste() const
    {
        QStringList reste = stagingReste();
        if (QFileInfo::exists(QDir(daten()).filePath(QStringLiteral("tarvex.db.swap"))))
            reste << QStringLiteral("tarvex.db.swap");
        return reste;
    }
};

// Ended by force at each step of putting the files in place (and while unpacking), the restore leaves old files and
// new ones; whatever opens the data next (a connection of any program, the main program's start, the import tool's,
// the next restore) first finishes the restore or, before it had begun to put files in place, keeps the old data,
// and removes what the restore left behind.
TEST_F(AbgebrocheneRuecksicherungTest, WhatOpensTheDataNextFinishesAKilledRestore)
{
    QTemporaryDir ablage;
    const QString abgelehnt = ablage.filePath(QStringLiteral("Tarvex_notiz.zip"));
    ziptest::writeRawArchive(abgelehnt, {{"notiz.txt", "x"}});
    const struct
    {
        const char* name;
        std::function<void()> oeffnen;
    } naechste[] = {
        {"a connection",
         [this] {
             db::Database datenbank;
             datenbank.Open(daten());
             db::Statement pruefung(datenbank.handle(), QStringLiteral("PRAGMA integrity_check"));
             ASSERT_TRUE(pruefung.step());
             EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(pruefung.handle(), 0)), "ok");
         }},
        {"the main program",
         [this] {
             ui::TestPresenter presenter;
             // A year for which neither settings file holds the defaults yet.
             Clock::setzeFest(QDateTime(QDate(2031, 1, 15), QTime(9, 0)));
             TDM dm(programm());
             dm.DataModuleCreate();
             Clock::zuruecksetzen();
             EXPECT_FALSE(dm.Programm.ProgrammEndet);
             // Its start writes its defaults into the settings as restored, before it reads them.
             EXPECT_TRUE(ini::IniFile(QDir(programm()).filePath(QStringLiteral("tarvex.Ini")))
                             .valueExists(u"AbgabeMaengelstatistik", u"2031"));
         }},
        {"the import tool",
         [this] {
             ui::TestPresenter presenter;
             const im::TDM dm(programm(), false);
             EXPECT_FALSE(dm.AnwendungBeenden());
         }},
        {"the next restore",
         [&] {
             Ruecksicherung ruecksicherung(programm());
             ASSERT_TRUE(ruecksicherung.ArchivOeffnen(abgelehnt));
             EXPECT_EQ(ruecksicherung.Ausfuehren(), Ruecksicherung::Ergebnis::Fehlgeschlagen);
             EXPECT_TRUE(ruecksicherung.Fehlertext().contains(QStringLiteral("notiz.txt")))
                 << ruecksicherung.Fehlertext().toStdString();
         }},
    };
    const struct
    {
        QString vor; // where the restore is held; empty: while it unpacks
        bool neueDaten;
    } stellen[] = {
        {{}, false},
        {QStringLiteral("tarvex.db.swap"), false},
        {QStringLiteral("tarvex.db"), true},
        {QStringLiteral("version.dat"), true},
        {QStringLiteral("tarvex.Ini"), true},
        {QStringLiteral("tarvexim.Ini"), true},
    };
    for (const auto& stelle : stellen) {
        for (const auto& naechster : naechste) {
            SCOPED_TRACE(("held before " + (stelle.vor.isEmpty() ? QStringLiteral("unpacking") : stelle.vor) + ", then "
                          + QLatin1String(naechster.name))
                             .toStdString());
            QDir(programm()).removeRecursively();
            SetUp();
            {
                AngehalteneRuecksicherung ruecksicherung(programm(), lage().datenarchiv(), stelle.vor);
                ASSERT_TRUE(ruecksicherung.angehalten()) << ruecksicherung.ausgabe().toStdString();
                ruecksicherung.toeten();
            }
            ASSERT_FALSE(reste().isEmpty());
            naechster.oeffnen();
            EXPECT_EQ(ganz().toStdString(), (stelle.neueDaten ? neu() : alt()).toStdString());
            EXPECT_EQ(reste().join(QLatin1Char(' ')).toStdString(), "");
        }
    }
}

// Several programs starting at once after a restore was ended by force: one finishes it, the others wait for that,
// and all of them work on the whole restored data.
TEST_F(AbgebrocheneRuecksicherungTest, ProgramsStartingTogetherFinishTheRestoreOnce)
{
    {
        AngehalteneRuecksicherung ruecksicherung(programm(), lage().datenarchiv(), QStringLiteral("version.dat"));
        ASSERT_TRUE(ruecksicherung.angehalten());
        ruecksicherung.toeten();
    }
    std::mutex schutz;
    QStringList ergebnisse;
    std::vector<std::thread> programme;
    for (int i = 0; i < 6; ++i) {
        programme.emplace_back([&] {
            QString ergebnis;
            try {
                db::Database datenbank;
                datenbank.Open(daten());
                db::Statement zaehlen(datenbank.handle(), QStringLiteral("SELECT count(*) FROM AUPruefung"));
                ergebnis = zaehlen.step() ? QString::number(sqlite3_column_int(zaehlen.handle(), 0)) : QString();
            } catch (const db::Error& e) {
                ergebnis = e.message();
            }
            const std::lock_guard<std::mutex> sperre(schutz);
            ergebnisse << ergebnis;
        });
    }
    for (std::thread& programm : programme)
        programm.join();
    EXPECT_EQ(ergebnisse.join(QLatin1Char('|')).toStdString(), "300|300|300|300|300|300");
    EXPECT_EQ(ganz().toStdString(), neu().toStdString());
    EXPECT_EQ(reste().join(QLatin1Char(' ')).toStdString(), "");
}

// A killed restore that the user who starts a program cannot finish (the program folder may not be written): no
// program opens the half-replaced data; each says why. Once a user who may write there starts one, it is finished.
TEST_F(AbgebrocheneRuecksicherungTest, AKilledRestoreThatCannotBeFinishedKeepsTheProgramsFromTheData)
{
    {
        AngehalteneRuecksicherung ruecksicherung(programm(), lage().datenarchiv(), QStringLiteral("tarvex.Ini"));
        ASSERT_TRUE(ruecksicherung.angehalten());
        ruecksicherung.toeten();
    }
    // Everything but the program folder itself is open to the ordinary user.
    QDirIterator alles(programm(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (alles.hasNext()) {
        const QFileInfo datei(alles.next());
        ::chmod(QFile::encodeName(datei.filePath()).constData(), datei.isDir() ? 0777 : 0666);
    }
    ::chmod(QFile::encodeName(programm()).constData(), ::geteuid() == 0 ? 0755 : 0555);
    const auto pruefen = [this](const QString& text) {
        for (const QString& teil : {QStringLiteral("wurde unterbrochen und kann nicht abgeschlossen werden"),
                                    QDir::toNativeSeparators(QDir(programm()).filePath(QStringLiteral("tarvex.Ini")))})
            EXPECT_TRUE(text.contains(teil)) << teil.toStdString() << "\n" << text.toStdString();
    };
    {
        const OhneSonderrechte rechte;
        try {
            db::Database datenbank;
            datenbank.Open(daten());
            ADD_FAILURE() << "the data were opened";
        } catch (const db::Error& e) {
            pruefen(e.message());
        }
        ui::TestPresenter presenter;
        presenter.answer(ui::Button::Ok); // the settings cannot be written either
        presenter.answer(ui::Button::Ok);
        const im::TDM dm(programm(), false);
        EXPECT_TRUE(dm.AnwendungBeenden());
        ASSERT_FALSE(presenter.messages().isEmpty());
        pruefen(presenter.messages().last().text);
    }
    EXPECT_FALSE(reste().isEmpty());
    ::chmod(QFile::encodeName(programm()).constData(), 0755);
    db::Database datenbank;
    datenbank.Open(daten());
    EXPECT_EQ(ganz().toStdString(), neu().toStdString());
    EXPECT_EQ(reste().join(QLatin1Char(' ')).toStdString(), "");
}

// Whether the process waits for a lock of a whole file (flock) on the file's inode.
bool wartetAufSperre(qint64 pid, ino_t inode)
{
    QFile sperren(QStringLiteral("/proc/locks"));
    if (!sperren.open(QIODevice::ReadOnly))
        return false;
    // "2: -> FLOCK  ADVISORY  WRITE 4711 00:2e:1234 0 EOF": the arrow marks a lock that is waited for.
    for (const QByteArray& zeile : sperren.readAll().split('\n')) {
        const QList<QByteArray> teile = zeile.simplified().split(' ');
        if (teile.size() >= 7 && teile.at(1) == "->" && teile.at(2) == "FLOCK" && teile.at(5).toLongLong() == pid
            && teile.at(6).split(':').value(2).toULongLong() == inode)
            return true;
    }
    return false;
}

// A program writes tarvex.Ini while the restore puts its files in place: the restore waits for that write and then
// replaces the file, so that the restored settings are not lost under the program's write of the old ones.
TEST_F(AbgebrocheneRuecksicherungTest, TheRestoreReplacesTheIniFilesUnderTheirWriteLock)
{
    const QString tarvexIni = QDir(programm()).filePath(QStringLiteral("tarvex.Ini"));
    QProcess lauf;
    {
        // A program in the middle of its write: it has read the old file and holds the lock until its copy is in place.
        const ini::WriteLock schreibend(tarvexIni);
        struct stat sperrdatei = {};
        ASSERT_EQ(::stat(QFile::encodeName(tarvexIni + QStringLiteral(".lock")).constData(), &sperrdatei), 0);
        lauf.start(QStringLiteral(RUECKSICHERUNG_LAUF), {programm(), lage().datenarchiv()});
        ASSERT_TRUE(lauf.waitForStarted());
        const QDeadlineTimer frist(120000);
        while (!wartetAufSperre(lauf.processId(), sperrdatei.st_ino) && !frist.hasExpired()
               && !lauf.waitForFinished(10)) {
        }
        EXPECT_EQ(lauf.state(), QProcess::Running) << "the restore did not wait for the write";
        QSaveFile geschrieben(tarvexIni);
        ASSERT_TRUE(geschrieben.open(QIODevice::WriteOnly));
        geschrieben.write("[Test]\r\nStand=aktuell\r\nGeschrieben=1\r\n");
        ASSERT_TRUE(geschrieben.commit());
    }
    lauf.waitForFinished(60000);
    ASSERT_EQ(lauf.state(), QProcess::NotRunning);
    EXPECT_EQ(lauf.exitCode(), 0) << lauf.readAllStandardOutput().toStdString();
    EXPECT_EQ(stand(programm()).toStdString(), gesichert().toStdString());
}

} // namespace
