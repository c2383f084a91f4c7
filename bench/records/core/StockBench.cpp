// Stock per kind and year over a journal of 1,000,000 rows, and the four stock proofs of one calendar year,
// each proof beside its raw limit in the same run: the year's rows of its kind summed by month in plain SQLite.
#include "platform/core/Clock.h"
#include "records/core/Bestandsnachweise.h"
#include "records/core/PlakettenBestand.h"
#include "../../support/Plakettenjournal.h"
#include "../../support/Rohvergleich.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <vector>

namespace {

constexpr int Zeilen = 1000000;
constexpr int Jahr = 2020;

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

// The raw limit: what any proof of the year must read, straight through SQLite's C interface: the signed counts
// of the year's rows of the kinds summed by month, and the stock before the year.
class Rohsumme
{
public:
    Rohsumme(sqlite3* db, const QString& typen)
    {
        for (const char* sql : {"SELECT strftime('%m', Datum), SUM(Anzahl) FROM AUPlaketten "
                                "WHERE Typ IN (%1) AND Datum >= '2020-01-01' AND Datum < '2021-01-01' GROUP BY 1",
                                "SELECT 0, SUM(Anzahl) FROM AUPlaketten WHERE Typ IN (%1) AND Datum < '2020-01-01'"}) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, QString::fromLatin1(sql).arg(typen).toUtf8().constData(), -1, &stmt, nullptr);
            m_stmts.push_back(stmt);
        }
    }
    ~Rohsumme()
    {
        for (sqlite3_stmt* stmt : m_stmts)
            sqlite3_finalize(stmt);
    }
    Rohsumme(const Rohsumme&) = delete;
    Rohsumme& operator=(const Rohsumme&) = delete;

    int summieren()
    {
        int summe = 0;
        for (sqlite3_stmt* stmt : m_stmts) {
            while (sqlite3_step(stmt) == SQLITE_ROW)
                summe += sqlite3_column_int(stmt, 1);
            sqlite3_reset(stmt);
        }
        return summe;
    }

private:
    std::vector<sqlite3_stmt*> m_stmts;
};

template <typename Berechnen>
void nachweis(benchmark::State& state, const char* typen, Berechnen berechnen)
{
    db::Database& db = journal().db;
    Rohsumme roh(db.handle(), QString::fromLatin1(typen));
    Rohvergleich vergleich(state);
    for (auto _ : state)
        vergleich.messen([&] { benchmark::DoNotOptimize(roh.summieren()); },
                         [&] { benchmark::DoNotOptimize(berechnen(db, Jahr)); });
}

void BM_Plakettennachweis(benchmark::State& state) { nachweis(state, "'PL'", PlakettennachweisBerechnen); }
void BM_Siegelnachweis(benchmark::State& state) { nachweis(state, "'NS'", SiegelnachweisBerechnen); }
void BM_KfzSiegelnachweis(benchmark::State& state) { nachweis(state, "'RS'", KfzSiegelnachweisBerechnen); }
void BM_Feinstaubnachweis(benchmark::State& state) { nachweis(state, "'F2', 'F3', 'F4'", FeinstaubnachweisBerechnen); }

BENCHMARK(BM_Plakettennachweis)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Siegelnachweis)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KfzSiegelnachweis)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Feinstaubnachweis)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
