// Backing up a data folder with 200,000 inspection records, against "zip -9 -r" of the same files in the
// same run. Run under QT_QPA_PLATFORM=offscreen.
#include "frame/Data.h"
#include "../../support/Pruefungsbestand.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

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

void BM_DatenbestandSichern(benchmark::State& state)
{
    QTemporaryDir ziel;
    for (auto _ : state) {
        QString pfad = ziel.path() + QLatin1Char('/');
        QString zipname;
        if (!programm().dm->DatenbestandSichern(pfad, false, zipname, true))
            state.SkipWithError("backup failed");
        state.PauseTiming();
        QFile::remove(pfad + zipname);
        state.ResumeTiming();
    }
}

// The same files: the databases, version.dat and the ini files.
void BM_Zip9(benchmark::State& state)
{
    QTemporaryDir ziel;
    const QDir ordner(programm().ordner.path());
    const QStringList dateien{QStringLiteral("Daten/tarvex.db"), QStringLiteral("Daten/codes.db"),
                              QStringLiteral("Daten/version.dat"), QStringLiteral("tarvex.Ini")};
    for (auto _ : state) {
        const QString archiv = ziel.filePath(QStringLiteral("vergleich.zip"));
        QProcess zip;
        zip.setWorkingDirectory(ordner.path());
        zip.start(QStringLiteral("zip"), QStringList{QStringLiteral("-9"), QStringLiteral("-r"), QStringLiteral("-q"),
                                                     QStringLiteral("-j"), archiv} + dateien);
        if (!zip.waitForFinished(-1) || zip.exitCode() != 0)
            state.SkipWithError("zip failed");
        state.PauseTiming();
        QFile::remove(archiv);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_DatenbestandSichern)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_Zip9)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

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
