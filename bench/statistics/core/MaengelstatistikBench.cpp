// All ten categories of one inspection year on two shapes of 200,000 inspections entered day by day: over 20
// years (the year is a small share) and all in that one year. Each beside its raw limit in the same run: one
// grouped count of the year's rows by month in plain SQLite.
#include "statistics/core/Maengelstatistik.h"
#include "statistics/core/Statistikkategorien.h"

#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Query.h"
#include "records/core/Fahrzeugarten.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QTemporaryDir>

#include <chrono>

#include <sqlite3.h>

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
        QString arten;
        for (size_t a = 0; a < Fahrzeugarten().size(); ++a)
            arten += QStringLiteral(" WHEN %1 THEN :a%1").arg(a);
        db::Query fuellen(database,
                          QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < :anzahl - 1), "
                                         "t(i, d) AS (SELECT i, date(:erster, '+' || (i * :tage / :anzahl) || ' days') FROM n) "
                                         "INSERT INTO AUPruefung (Person, FahrzeugKennzeichen, FahrzeugIdentNr, FahrzeugArt, "
                                         "PruefungDatum, PruefungJahr, PruefungMonat, PruefungGeloescht, PruefungBestanden, "
                                         "PlaketteZugeteilt, MangelSicht, KeinMangel, MangelFunktionLeerlaufdrehzahl, Mangel03) "
                                         "SELECT 'Prüfer ' || (i % 7), 'S-AB ' || (i % 9999), printf('WVWZZZ1JZ%08d', i), "
                                         "CASE i % :arten")
                              + arten
                              + QStringLiteral(" END, d, CAST(strftime('%Y', d) AS INTEGER), CAST(strftime('%m', d) AS INTEGER), "
                                               "CASE WHEN i % 50 = 0 THEN 1 END, i % 5 <> 0, i % 7 <> 0, i % 11 <> 0, "
                                               "i % 5 <> 0, i % 5 = 0, i % 13 = 0 FROM t"));
        fuellen.ParamByName(QStringLiteral("arten")).SetAsInteger(qint64(Fahrzeugarten().size()));
        for (size_t a = 0; a < Fahrzeugarten().size(); ++a)
            fuellen.ParamByName(QStringLiteral("a%1").arg(a)).SetAsString(Fahrzeugarten().at(a).text);
        fuellen.ParamByName(QStringLiteral("anzahl")).SetAsInteger(kPruefungen);
        fuellen.ParamByName(QStringLiteral("erster")).SetAsDate(QDate(kJahr - jahre + 1, 1, 1));
        fuellen.ParamByName(QStringLiteral("tage")).SetAsInteger(QDate(kJahr - jahre + 1, 1, 1).daysTo(QDate(kJahr + 1, 1, 1)));
        fuellen.ExecSQL();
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

// The raw limit: the year's rows counted by month, straight through SQLite's C interface.
class Rohzaehlung
{
public:
    explicit Rohzaehlung(sqlite3* db)
    {
        sqlite3_prepare_v2(db, "SELECT PruefungMonat, COUNT(*) FROM AUPruefung WHERE PruefungJahr = ? GROUP BY PruefungMonat",
                           -1, &m_stmt, nullptr);
    }
    ~Rohzaehlung() { sqlite3_finalize(m_stmt); }
    Rohzaehlung(const Rohzaehlung&) = delete;
    Rohzaehlung& operator=(const Rohzaehlung&) = delete;

    int zaehlen()
    {
        sqlite3_bind_int(m_stmt, 1, kJahr);
        int summe = 0;
        while (sqlite3_step(m_stmt) == SQLITE_ROW)
            summe += sqlite3_column_int(m_stmt, 1);
        sqlite3_reset(m_stmt);
        return summe;
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// Each iteration runs the raw count and then the ten categories, so that both see the same load of the
// machine; the time is that of the categories, the counters give the raw count's time and the ratio.
void BM_AlleKategorienEinesJahres(benchmark::State& state)
{
    Daten& d = daten(int(state.range(0)));
    Maengelstatistik statistik(d.database);
    statistik.Statistikjahr = kJahr;
    Rohzaehlung roh(d.database.handle());
    using Uhr = std::chrono::steady_clock;
    std::chrono::duration<double> rohZeit{};
    std::chrono::duration<double> kategorienZeit{};
    for (auto _ : state) {
        const auto start = Uhr::now();
        benchmark::DoNotOptimize(roh.zaehlen());
        const auto mitte = Uhr::now();
        benchmark::DoNotOptimize(statistik.AlleKategorienBerechnen());
        const auto ende = Uhr::now();
        rohZeit += mitte - start;
        kategorienZeit += ende - mitte;
        state.SetIterationTime(std::chrono::duration<double>(ende - mitte).count());
    }
    state.counters["roh_ms"] = benchmark::Counter(rohZeit.count() * 1000 / double(state.iterations()));
    state.counters["Verhaeltnis"] = benchmark::Counter(kategorienZeit / rohZeit);
}

// Argument: the number of years the 200,000 inspections are spread over.
BENCHMARK(BM_AlleKategorienEinesJahres)->Arg(20)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
