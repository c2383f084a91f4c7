// All ten categories of one inspection year on two shapes of 200,000 inspections entered day by day: over 20
// years (the year is a small share) and all in that one year. Each beside its raw limit in the same run
// (Rohstatistik: the year's rows read once by plain SQLite the quicker of two ways, their count and 25 sums by
// vehicle type and month added up by hand), whose figures are checked to be the program's before the
// measuring.
#include "statistics/core/Maengelstatistik.h"
#include "statistics/core/Statistikkategorien.h"

#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "../../support/Rohvergleich.h"
#include "../../support/Rohstatistik.h"
#include "../../support/Statistikbestand.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QTemporaryDir>



namespace {

constexpr int kJahr = 2024;
constexpr int kPruefungen = 200000;

// A data folder whose inspections were entered day by day over the given number of years up to kJahr, the
// nine vehicle types in turn, every fiftieth one deleted.
struct Daten
{
    explicit Daten(int jahre)
    {
        db::createDataFolder(dir.filePath(QStringLiteral("Daten")), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        database.Open(dir.filePath(QStringLiteral("Daten")));
        StatistikbestandEinfuegen(database, kPruefungen, kJahr, jahre);
    }
    QTemporaryDir dir;
    db::Database database;
};

Daten& daten(int jahre)
{
    if (jahre == 1) {
        static Daten einJahr(1);
        return einJahr;
    }
    static Daten verteilt(20);
    return verteilt;
}

// The time is that of the categories, the counters give the raw limit's time and the ratio.
void BM_AlleKategorienEinesJahres(benchmark::State& state)
{
    Daten& d = daten(int(state.range(0)));
    Maengelstatistik statistik(d.database);
    statistik.Statistikjahr = kJahr;
    Rohstatistik roh(d.database.handle(), kJahr);
    if (!GleicheStatistik(statistik.AlleKategorienBerechnen(), roh.berechnen(kJahr), kJahr)) {
        state.SkipWithError("the raw figures are not the program's");
        return;
    }
    Rohvergleich vergleich(state);
    for (auto _ : state)
        vergleich.messen([&] { benchmark::DoNotOptimize(roh.berechnen(kJahr)); },
                         [&] { benchmark::DoNotOptimize(statistik.AlleKategorienBerechnen()); });
}

// Argument: the number of years the 200,000 inspections are spread over.
BENCHMARK(BM_AlleKategorienEinesJahres)->Arg(20)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
