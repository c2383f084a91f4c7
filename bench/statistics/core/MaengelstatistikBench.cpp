// All ten categories of one inspection year over 200,000 inspections of that year (and 50,000 of the
// year before, which the year condition has to pass over).
#include "statistics/core/Maengelstatistik.h"
#include "statistics/core/Statistikkategorien.h"

#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Statement.h"
#include "records/core/Fahrzeugarten.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QTemporaryDir>

namespace {

constexpr int kJahr = 2024;
constexpr int kPruefungen = 200000;
constexpr int kVorjahr = 50000;

struct Daten
{
    Daten()
    {
        db::createDataFolder(dir.filePath(QStringLiteral("Daten")), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        database.Open(dir.filePath(QStringLiteral("Daten")));
        database.StartTransaction();
        db::Statement insert(database.handle(),
                             QStringLiteral("INSERT INTO AUPruefung (FahrzeugArt, PruefungDatum, PruefungJahr, "
                                            "PruefungMonat, PruefungGeloescht, PruefungBestanden, PlaketteZugeteilt, "
                                            "MangelSicht, KeinMangel, MangelFunktionLeerlaufdrehzahl, Mangel03) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const auto& arten = Fahrzeugarten();
        for (int i = 0; i < kPruefungen + kVorjahr; ++i) {
            const QDate datum = QDate(i < kPruefungen ? kJahr : kJahr - 1, 1, 1).addDays((i * 7919) % 365);
            const bool mangel = i % 5 == 0;
            insert.bindAll({arten.at(size_t(i % 9)).text, datum, datum.year(), datum.month(),
                            i % 50 == 0 ? QVariant(true) : QVariant(), mangel ? 0 : 1, i % 7 == 0 ? 0 : 1,
                            i % 11 == 0 ? 0 : 1, mangel ? 0 : 1, mangel ? 1 : 0, i % 13 == 0 ? 1 : 0});
            insert.execute();
        }
        database.Commit();
    }
    QTemporaryDir dir;
    db::Database database;
};

void BM_AlleKategorienEinesJahres(benchmark::State& state)
{
    static Daten daten;
    Maengelstatistik statistik(daten.database);
    statistik.Statistikjahr = kJahr;
    for (auto _ : state) {
        for (int k = 0; k < StatistikkategorieAnzahl; ++k)
            benchmark::DoNotOptimize(statistik.KategorieBerechnen(k));
    }
}
BENCHMARK(BM_AlleKategorienEinesJahres)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
