// Reading a folder of 1,000 result files, one reader per file as the import does.
#include "import/core/XmlImport.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

constexpr int dateien = 1000;

struct Ergebnisdatei
{
    QString pfad;
    QString datumformat;
};

// Copies of the sample files; those named "_ymd" carry dates in that order.
std::vector<Ergebnisdatei> ergebnisdateienAnlegen(const QTemporaryDir& ordner)
{
    const QDir beispiele(QStringLiteral(TARVEX_FIXTURES_DIR "/import"));
    const QStringList namen = beispiele.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    std::vector<Ergebnisdatei> ergebnis;
    for (int i = 0; i < dateien; ++i) {
        const QString& name = namen[i % namen.size()];
        const QString ziel = ordner.filePath(QStringLiteral("%1.xml").arg(i, 4, 10, QLatin1Char('0')));
        QFile::copy(beispiele.filePath(name), ziel);
        ergebnis.push_back({ziel, name.contains(QLatin1String("_ymd")) ? QStringLiteral("ymd") : QStringLiteral("dmy")});
    }
    return ergebnis;
}

void BM_TausendErgebnisdateienLesen(benchmark::State& state)
{
    const QTemporaryDir ordner;
    const std::vector<Ergebnisdatei> ergebnisdateien = ergebnisdateienAnlegen(ordner);
    for (auto _ : state) {
        int nummer = 1;
        for (const Ergebnisdatei& datei : ergebnisdateien) {
            TXmlImport reader(datei.datumformat);
            bool nachbesserung = false;
            benchmark::DoNotOptimize(reader.Laden(datei.pfad, nummer++, nachbesserung));
            benchmark::DoNotOptimize(reader.Plakettenfreigabe());
            benchmark::DoNotOptimize(reader.MaengelBehoben(nachbesserung));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ergebnisdateien.size()));
}

} // namespace

BENCHMARK(BM_TausendErgebnisdateienLesen)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
