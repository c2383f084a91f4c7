// Backing up a data folder with 200,000 inspection records (the exclusive-use test, the consistent copies of
// the databases, the archive deflated at level 9), beside its raw limit in the same run (Rohvergleich): the
// same test by hand on the tables' lock files (Rohsperren), then "zip -9" of the same files while a read
// transaction keeps every writer out, which makes the live files as consistent as a copy. Runs on the offscreen platform.
#include "frame/Data.h"
#include "platform/db/Database.h"
#include "../../support/Pruefungsbestand.h"
#include "../../support/Rohsperren.h"
#include "../../support/Rohvergleich.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <memory>

namespace {

constexpr int kPruefungen = 200000;

// A program folder whose data folder holds the records, with the data module open on it.
struct Programm
{
    Programm()
    {
        QDir(ordner.path()).mkpath(QStringLiteral("install"));
        const QDir installation(QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        for (const QString& datei : installation.entryList(QDir::Files))
            QFile::copy(installation.filePath(datei), ordner.filePath(QStringLiteral("install/") + datei));
        QFile ini(ordner.filePath(QStringLiteral("tarvex.Ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write("[Datensicherung]\r\nTestFileOpen=Y\r\n");
        ini.close();
        dm = std::make_unique<TDM>(ordner.path());
        dm->DataModuleCreate();

        PruefungenEinfuegen(dm->AUDaten, kPruefungen, QDate(2015, 1, 1), 4000);
    }

    QTemporaryDir ordner;
    std::unique_ptr<TDM> dm;
};

Programm& programm()
{
    static Programm p;
    return p;
}

// The time is the backup's; the counters give the raw limit's and the ratio.
void BM_DatenbestandSichern(benchmark::State& state)
{
    QTemporaryDir ziel;
    QTemporaryDir rohziel;
    const QDir ordner(programm().ordner.path());
    const QString daten = ordner.filePath(QStringLiteral("Daten"));
    const QStringList dateien{QStringLiteral("Daten/tarvex.db"), QStringLiteral("Daten/codes.db"),
                              QStringLiteral("Daten/version.dat"), QStringLiteral("tarvex.Ini")};
    const QString rohArchiv = rohziel.filePath(QStringLiteral("roh.zip"));
    sqlite3* roh = db::openConnection(QDir(daten).filePath(QStringLiteral("tarvex.db")), false);
    {
        Rohvergleich vergleich(state);
        for (auto _ : state) {
            QString pfad = ziel.path() + QLatin1Char('/');
            QString zipname;
            vergleich.messen(
                [&] {
                    if (!Rohsperren().belegen(roh, daten))
                        state.SkipWithError("a table is in use");
                    sqlite3_exec(roh, "BEGIN; SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
                    QProcess zip;
                    zip.setWorkingDirectory(ordner.path());
                    zip.start(QStringLiteral("zip"), QStringList{QStringLiteral("-9"), QStringLiteral("-q"),
                                                                 QStringLiteral("-j"), rohArchiv} + dateien);
                    if (!zip.waitForFinished(-1) || zip.exitCode() != 0)
                        state.SkipWithError("zip failed");
                    sqlite3_exec(roh, "COMMIT", nullptr, nullptr, nullptr);
                },
                [&] {
                    if (!programm().dm->DatenbestandSichern(pfad, false, zipname, true))
                        state.SkipWithError("backup failed");
                });
            QFile::remove(pfad + zipname);
            QFile::remove(rohArchiv);
        }
    }
    sqlite3_close(roh);
}

BENCHMARK(BM_DatenbestandSichern)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    programm();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    programm().dm.reset(); // before the application goes
    return 0;
}
