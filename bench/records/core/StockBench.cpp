// Stock per kind and year over a journal of 1,000,000 rows.
#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Query.h"
#include "records/core/PlakettenBestand.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

constexpr int Zeilen = 1000000;

// A data folder whose journal holds Zeilen movements over the years 2010 to 2029: mostly uses of evidence
// seals, then vehicle adhesive seals, inspection stickers and particulate stickers, with intakes between.
struct Journal
{
    QTemporaryDir ordner;
    db::Database db;

    Journal()
    {
        const QString daten = QDir(ordner.path()).filePath(QStringLiteral("Daten"));
        QDir().mkpath(daten);
        db::createDataFolder(daten, QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        db.Open(daten);
        db::Query q(db, QStringLiteral("INSERT INTO AUPlaketten (Typ, Art, Anzahl, PlakettenJahr, Datum, AUPruefungID, "
                                       "Koppeltyp) VALUES (:typ, :art, :anzahl, :jahr, :datum, :pruefung, :koppeltyp)"));
        QRandomGenerator zufall(42);
        db::Transaction t(db);
        for (int i = 0; i < Zeilen; ++i) {
            const int jahr = 2010 + int(zufall.bounded(20));
            const int wahl = int(zufall.bounded(100));
            const QString typ = wahl < 70 ? QStringLiteral("NS")
                                : wahl < 85 ? QStringLiteral("RS")
                                : wahl < 95 ? QStringLiteral("PL")
                                            : QStringLiteral("F%1").arg(2 + wahl % 3);
            const bool zugang = i % 50 == 0;
            const bool mitJahr = typ == QStringLiteral("NS") || typ == QStringLiteral("PL");
            q.ParamByName(QStringLiteral("typ")).SetValue(typ);
            q.ParamByName(QStringLiteral("art")).SetValue(zugang ? QStringLiteral("ZU") : QStringLiteral("AU"));
            q.ParamByName(QStringLiteral("anzahl")).SetValue(zugang ? 100 : -1);
            q.ParamByName(QStringLiteral("jahr")).SetValue(mitJahr ? QVariant(jahr) : QVariant());
            q.ParamByName(QStringLiteral("datum")).SetValue(QDate(jahr, 1, 1).addDays(zufall.bounded(365)));
            q.ParamByName(QStringLiteral("pruefung")).SetValue(zugang ? QVariant() : QVariant(i));
            q.ParamByName(QStringLiteral("koppeltyp")).SetValue(typ == QStringLiteral("RS") && wahl % 4 == 0
                                                                    ? QVariant(QStringLiteral("F4"))
                                                                    : QVariant());
            q.ExecSQL();
        }
        t.commit();
    }
};

Journal& journal()
{
    static Journal j;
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
