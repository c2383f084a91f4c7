// The due states of every device's maintenance and calibration, as the start page walks them: 20,000 devices
// through the table component and FaelligkeitErmitteln, beside the raw limit in the same run: the same
// columns read straight through SQLite's C interface, each row's dates only parsed.
#include "register/core/Faelligkeit.h"

#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <chrono>
#include <sqlite3.h>

namespace {

constexpr int Geraete = 20000;
const QDate Heute(2026, 6, 15);

struct Daten
{
    QTemporaryDir ordner;
    db::Database database;

    Daten()
    {
        const QString daten = QDir(ordner.path()).filePath(QStringLiteral("Daten"));
        QDir().mkpath(daten);
        db::createDataFolder(daten, QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        database.Open(daten);
        db::Query q(database, QStringLiteral("INSERT INTO Geraete (Bezeichnung, Wartung, WartungIntervall, "
                                             "WartungNaechsteDatum, WartungGeplantDatum, WartungGeplantBestaetigt, Eichung, "
                                             "EichungIntervall, EichungNaechsteDatum, EichungGeplantBestaetigt, au_geraet) "
                                             "VALUES (:b, 1, :wi, :wn, :wg, :wb, :e, 12, :en, 0, :au)"));
        QRandomGenerator zufall(7);
        db::Transaction t(database);
        for (int i = 0; i < Geraete; ++i) {
            q.ParamByName(QStringLiteral("b")).SetValue(QStringLiteral("Gerät %1").arg(i, 5, 10, QLatin1Char('0')));
            q.ParamByName(QStringLiteral("wi")).SetValue(6 * (1 + int(zufall.bounded(4))));
            q.ParamByName(QStringLiteral("wn")).SetValue(Heute.addDays(int(zufall.bounded(730)) - 365));
            q.ParamByName(QStringLiteral("wg")).SetValue(Heute.addDays(int(zufall.bounded(120)) - 60));
            q.ParamByName(QStringLiteral("wb")).SetValue(zufall.bounded(3) == 0);
            q.ParamByName(QStringLiteral("e")).SetValue(zufall.bounded(2) == 0);
            q.ParamByName(QStringLiteral("en")).SetValue(Heute.addDays(int(zufall.bounded(730)) - 365));
            q.ParamByName(QStringLiteral("au")).SetValue(zufall.bounded(2) == 0);
            q.ExecSQL();
        }
        t.commit();
    }
};

// The raw limit: the columns the rule reads, stepped through and their dates parsed.
class Rohlesen
{
public:
    explicit Rohlesen(sqlite3* db)
    {
        sqlite3_prepare_v2(db,
                           "SELECT Wartung, WartungIntervall, WartungNaechsteDatum, WartungGeplantDatum, "
                           "WartungGeplantBestaetigt, Eichung, EichungIntervall, EichungNaechsteDatum, "
                           "EichungGeplantDatum, EichungGeplantBestaetigt FROM Geraete",
                           -1, &m_stmt, nullptr);
    }
    ~Rohlesen() { sqlite3_finalize(m_stmt); }

    int lesen()
    {
        int faellig = 0;
        while (sqlite3_step(m_stmt) == SQLITE_ROW) {
            for (int spalte : {2, 3, 7, 8}) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, spalte));
                if (text && QDate::fromString(QLatin1String(text), Qt::ISODate) < Heute)
                    ++faellig;
            }
        }
        sqlite3_reset(m_stmt);
        return faellig;
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

int alleGeraete(db::Table& geraete, const HaltbarTeiler& teiler)
{
    int faellig = 0;
    for (geraete.First(); !geraete.Eof(); geraete.Next()) {
        for (const Geraetezyklus* zyklus : Geraetezyklen) {
            const Faelligkeit f = FaelligkeitErmitteln(geraete, zyklus->bestaetigt, zyklus->naechste, zyklus->art,
                                                       geraete.FieldByName(zyklus->geplant).AsDate(), teiler, Heute);
            faellig += f.Ueberschritten || f.BaldFaellig;
        }
    }
    return faellig;
}

void BM_FaelligkeitAllerGeraete(benchmark::State& state)
{
    static Daten d;
    db::Table geraete(d.database, QStringLiteral("Geraete"));
    geraete.Open();
    const HaltbarTeiler teiler = HaltbarTeilerLesen(d.database);
    Rohlesen roh(d.database.handle());
    using Uhr = std::chrono::steady_clock;
    std::chrono::duration<double> rohZeit{};
    std::chrono::duration<double> regelZeit{};
    for (auto _ : state) {
        const auto start = Uhr::now();
        benchmark::DoNotOptimize(roh.lesen());
        const auto mitte = Uhr::now();
        benchmark::DoNotOptimize(alleGeraete(geraete, teiler));
        const auto ende = Uhr::now();
        rohZeit += mitte - start;
        regelZeit += ende - mitte;
        state.SetIterationTime(std::chrono::duration<double>(ende - mitte).count());
    }
    state.counters["roh_ms"] = benchmark::Counter(rohZeit.count() * 1000 / double(state.iterations()));
    state.counters["Verhaeltnis"] = benchmark::Counter(regelZeit / rohZeit);
}
BENCHMARK(BM_FaelligkeitAllerGeraete)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
