// Stock per kind and year over a journal of 1,000,000 rows.
#include "platform/core/Clock.h"
#include "records/core/PlakettenBestand.h"
#include "../../support/Plakettenjournal.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Zeilen = 1000000;

Plakettenjournal& journal()
{
    static Plakettenjournal j(Zeilen);
    return j;
}

void BM_NachweisSiegelJeJahr(benchmark::State& state)
{
    Clock::setzeFest(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    db::Database& db = journal().db;
    const BestandsFenster fenster = BestandsFenster::Siegel();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlakettenBestandJeJahr(db, QStringLiteral("NS"), fenster));
}
BENCHMARK(BM_NachweisSiegelJeJahr)->Unit(benchmark::kMillisecond);

void BM_PruefplakettenJeJahr(benchmark::State& state)
{
    Clock::setzeFest(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    db::Database& db = journal().db;
    const BestandsFenster fenster = BestandsFenster::Plaketten();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlakettenBestandJeJahr(db, QStringLiteral("PL"), fenster));
}
BENCHMARK(BM_PruefplakettenJeJahr)->Unit(benchmark::kMillisecond);

void BM_KfzSiegel(benchmark::State& state)
{
    db::Database& db = journal().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(KfzSiegelBestand(db, true));
}
BENCHMARK(BM_KfzSiegel)->Unit(benchmark::kMillisecond);

void BM_Feinstaub(benchmark::State& state)
{
    db::Database& db = journal().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(FeinstaubBestand(db));
}
BENCHMARK(BM_Feinstaub)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
