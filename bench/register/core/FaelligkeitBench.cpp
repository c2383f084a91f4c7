// The due states of every device's maintenance and calibration, as the start page walks them: 20,000 devices
// through the table component and FaelligkeitErmitteln, beside the raw limit in the same run (Rohvergleich):
// the same columns read straight through SQLite's C interface and the same due states worked out by hand on
// the ISO dates' digits; both counts of devices due are checked to be equal before the measuring.
#include "register/core/Faelligkeit.h"

#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include "../../support/Rohfaelligkeit.h"
#include "../../support/Rohvergleich.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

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

// The raw limit: the columns the rule reads, stepped through, each cycle's due state worked out by hand.
class Rohlesen
{
public:
    Rohlesen(sqlite3* db, const HaltbarTeiler& teiler) : m_teiler{teiler.WartungHaltbarTeiler, teiler.EichungHaltbarTeiler}
    {
        sqlite3_prepare_v2(db,
                           "SELECT Wartung, WartungIntervall, WartungNaechsteDatum, WartungGeplantDatum, "
                           "WartungGeplantBestaetigt, Eichung, EichungIntervall, EichungNaechsteDatum, "
                           "EichungGeplantDatum, EichungGeplantBestaetigt FROM Geraete",
                           -1, &m_stmt, nullptr);
    }
    ~Rohlesen() { sqlite3_finalize(m_stmt); }
    Rohlesen(const Rohlesen&) = delete;
    Rohlesen& operator=(const Rohlesen&) = delete;

    int lesen()
    {
        const int heute = rohfaelligkeit::tag(Heute);
        int faellig = 0;
        while (sqlite3_step(m_stmt) == SQLITE_ROW)
            for (int zyklus = 0; zyklus < 2; ++zyklus) {
                const int s = zyklus * 5;
                faellig += rohfaelligkeit::frist(m_stmt, {s, s + 1, s + 2, s + 3, s + 4}, m_teiler[zyklus], heute)
                           != rohfaelligkeit::Frist::Keine;
            }
        sqlite3_reset(m_stmt);
        return faellig;
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_teiler[2];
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

// The time is the rule's; the counters give the raw limit's and the ratio.
void BM_FaelligkeitAllerGeraete(benchmark::State& state)
{
    static Daten d;
    db::Table geraete(d.database, QStringLiteral("Geraete"));
    geraete.Open();
    const HaltbarTeiler teiler = HaltbarTeilerLesen(d.database);
    Rohlesen roh(d.database.handle(), teiler);
    if (roh.lesen() != alleGeraete(geraete, teiler)) {
        state.SkipWithError("the raw due states are not the rule's");
        return;
    }
    Rohvergleich vergleich(state);
    for (auto _ : state)
        vergleich.messen([&] { benchmark::DoNotOptimize(roh.lesen()); },
                         [&] { benchmark::DoNotOptimize(alleGeraete(geraete, teiler)); });
}
BENCHMARK(BM_FaelligkeitAllerGeraete)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
