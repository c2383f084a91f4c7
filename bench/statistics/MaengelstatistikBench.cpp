// All ten categories of one inspection year on two shapes of 200,000 inspections: spread over 20 years (the
// year is a small share) and all in that one year. Each beside its raw limit in the same run: one grouped
// count of the year's rows by month in plain SQLite.
#include "statistics/Maengelstatistik.h"
#include "statistics/Statistikkategorien.h"

#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Statement.h"
#include "records/core/Fahrzeugarten.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

constexpr int kJahr = 2024;
constexpr int kPruefungen = 200000;

// A data folder whose inspections are spread evenly over the given number of years up to kJahr.
struct Daten
{
    explicit Daten(int jahre)
    {
        db::createDataFolder(dir.filePath(QStringLiteral("Daten")), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        database.Open(dir.filePath(QStringLiteral("Daten")));
        database.StartTransaction();
        db::Statement insert(database.handle(),
                             QStringLiteral("INSERT INTO AUPruefung (Person, FahrzeugKennzeichen, FahrzeugIdentNr, "
                                            "FahrzeugArt, PruefungDatum, PruefungJahr, PruefungMonat, PruefungGeloescht, "
                                            "PruefungBestanden, PlaketteZugeteilt, MangelSicht, KeinMangel, "
                                            "MangelFunktionLeerlaufdrehzahl, Mangel03) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const auto& arten = Fahrzeugarten();
        for (int i = 0; i < kPruefungen; ++i) {
            const QDate datum = QDate(kJahr - i % jahre, 1, 1).addDays((i * 7919) % 365);
            const bool mangel = i % 5 == 0;
            insert.bindAll({QStringLiteral("Prüfer %1").arg(i % 7), QStringLiteral("S-AB %1").arg(i % 9999),
                            QStringLiteral("WVWZZZ1JZ%1").arg(i, 8, 10, QLatin1Char('0')), arten.at(size_t(i % 9)).text,
                            datum, datum.year(), datum.month(), i % 50 == 0 ? QVariant(true) : QVariant(),
                            mangel ? 0 : 1, i % 7 == 0 ? 0 : 1, i % 11 == 0 ? 0 : 1, mangel ? 0 : 1, mangel ? 1 : 0,
                            i % 13 == 0 ? 1 : 0});
            insert.execute();
        }
        database.Commit();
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

void BM_AlleKategorienEinesJahres(benchmark::State& state)
{
    Maengelstatistik statistik(daten(int(state.range(0))).database);
    statistik.Statistikjahr = kJahr;
    for (auto _ : state)
        benchmark::DoNotOptimize(statistik.AlleKategorienBerechnen());
}

// The raw limit: the year's rows counted by month, straight through SQLite's C interface.
void BM_RohZaehlungDesJahres(benchmark::State& state)
{
    sqlite3* db = daten(int(state.range(0))).database.handle();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT PruefungMonat, COUNT(*) FROM AUPruefung WHERE PruefungJahr = ? GROUP BY PruefungMonat",
                       -1, &stmt, nullptr);
    for (auto _ : state) {
        sqlite3_bind_int(stmt, 1, kJahr);
        int summe = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            summe += sqlite3_column_int(stmt, 1);
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(summe);
    }
    sqlite3_finalize(stmt);
}

// Argument: the number of years the 200,000 inspections are spread over.
BENCHMARK(BM_AlleKategorienEinesJahres)->Arg(20)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RohZaehlungDesJahres)->Arg(20)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
