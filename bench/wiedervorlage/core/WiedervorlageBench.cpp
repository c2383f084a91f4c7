// The steps of the start page's reminder list on the data of a busy workshop after many years (200,000
// inspection records, 50,000 stock movements, 2,000 devices, 60 persons): each step runs in one timer tick
// and should leave the window usable. Beside them, in the same run, the raw limit: the same questions
// (stock sums, vehicle types in use, the audit's reference date, the devices' dates) asked of SQLite
// through its C interface.
#include "../../support/Pruefungsbestand.h"

#include "common/Programmkontext.h"
#include "frame/core/Einstellungen.h"
#include "wiedervorlage/core/Wiedervorlage.h"
#include "platform/db/Installation.h"
#include "platform/db/Query.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

const QDate Heute(2026, 3, 10);

class Stumm : public Wiedervorlageliste
{
public:
    int zeilen = 0;
    void Leeren() override { zeilen = 0; }
    void BlockTrennen() override {}
    void Hinzufuegen(const QString&) override { ++zeilen; }
    void UpdateHinweisAnzeigen() override {}
};

struct Daten
{
    QTemporaryDir ordner;
    db::Database datenbank;
    Programmkontext programm;
    GemeinsameEinstellungen einstellungen;

    Daten()
    {
        const QString daten = QDir(ordner.path()).filePath(QStringLiteral("Daten"));
        QDir().mkpath(daten);
        db::createDataFolder(daten, QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        datenbank.Open(daten);
        programm.Programmverzeichnis = ordner.path() + u'/';
        PruefungenEinfuegen(datenbank, 200000, QDate(2016, 1, 4), 3700);
        db::Transaction t(datenbank);
        db::Query plakette(datenbank, QStringLiteral("INSERT INTO AUPlaketten (Typ, Art, Anzahl, PlakettenJahr, Datum) "
                                                     "VALUES (:typ, :art, :anzahl, :jahr, :datum)"));
        const char* const typen[] = {"PL", "NS", "RS", "F2", "F3", "F4"};
        for (int i = 0; i < 50000; ++i) {
            const bool zugang = i % 25 == 0;
            plakette.ParamByName(QStringLiteral("typ")).SetValue(QString::fromLatin1(typen[i % 6]));
            plakette.ParamByName(QStringLiteral("art")).SetValue(zugang ? QStringLiteral("ZU") : QStringLiteral("AU"));
            plakette.ParamByName(QStringLiteral("anzahl")).SetValue(zugang ? 25 : -1);
            plakette.ParamByName(QStringLiteral("jahr")).SetValue(2016 + i % 11);
            plakette.ParamByName(QStringLiteral("datum")).SetValue(QDate(2016, 1, 4).addDays(i % 3700));
            plakette.ExecSQL();
        }
        db::Query geraet(datenbank, QStringLiteral("INSERT INTO Geraete (Bezeichnung, au_geraet, Wartung, WartungIntervall, "
                                                   "WartungNaechsteDatum, Eichung, EichungIntervall, EichungNaechsteDatum) "
                                                   "VALUES (:b, :au, 1, 12, :w, 1, 24, :e)"));
        for (int i = 0; i < 2000; ++i) {
            geraet.ParamByName(QStringLiteral("b")).SetValue(QStringLiteral("Gerät %1").arg(i));
            geraet.ParamByName(QStringLiteral("au")).SetValue(i % 3 == 0);
            geraet.ParamByName(QStringLiteral("w")).SetValue(Heute.addDays(i % 400 - 30));
            geraet.ParamByName(QStringLiteral("e")).SetValue(Heute.addDays(i % 700 - 30));
            geraet.ExecSQL();
        }
        db::Query person(datenbank, QStringLiteral("INSERT INTO Personal (Anrede, Vorname, Name, FunktionAUVP, FunktionAUB, "
                                                   "SchulungNaechsteDatum, SchulungKradNaechsteD) VALUES ('Herr', :v, :n, 1, 1, :o, :k)"));
        for (int i = 0; i < 60; ++i) {
            person.ParamByName(QStringLiteral("v")).SetValue(QStringLiteral("Vorname %1").arg(i));
            person.ParamByName(QStringLiteral("n")).SetValue(QStringLiteral("Name %1").arg(i));
            person.ParamByName(QStringLiteral("o")).SetValue(Heute.addDays(i * 20 - 100));
            person.ParamByName(QStringLiteral("k")).SetValue(Heute.addDays(i * 15 - 50));
            person.ExecSQL();
        }
        db::Query(datenbank, QStringLiteral("INSERT INTO AURevision (Datum, Abgeschlossen) VALUES ('2025-02-01', 1)")).ExecSQL();
        t.commit();
        einstellungen.FeinstaubplakettenVerwalten = true;
        einstellungen.KfzSiegelVerwalten = true;
        einstellungen.WarnungSiegelbestand = 100000;
        einstellungen.WarnungLandessiegelbestand = 100000;
    }
};

Daten& daten()
{
    static Daten d;
    return d;
}

void BM_Schritt(benchmark::State& state)
{
    Daten& d = daten();
    Stumm liste;
    for (auto _ : state)
        WiedervorlageSchrittAusfuehren(int(state.range(0)), {d.datenbank, d.programm, d.einstellungen, {4, 4}, Heute}, liste);
    state.counters["Zeilen"] = liste.zeilen;
}
BENCHMARK(BM_Schritt)->DenseRange(0, WiedervorlageLetzterSchritt)->Unit(benchmark::kMillisecond);

void BM_Durchlauf(benchmark::State& state)
{
    Daten& d = daten();
    Stumm liste;
    for (auto _ : state) {
        for (int schritt = 0; schritt <= WiedervorlageLetzterSchritt; ++schritt)
            WiedervorlageSchrittAusfuehren(schritt, {d.datenbank, d.programm, d.einstellungen, {4, 4}, Heute}, liste);
    }
}
BENCHMARK(BM_Durchlauf)->Unit(benchmark::kMillisecond);

// The raw limit of a pass: its database questions, straight through SQLite.
void BM_RohDurchlauf(benchmark::State& state)
{
    Daten& d = daten();
    sqlite3* db = d.datenbank.handle();
    const char* const fragen[] = {
        "SELECT COUNT(*) FROM Firma",
        "SELECT COUNT(*) FROM Personal",
        "SELECT COUNT(*) FROM Geraete",
        "SELECT COUNT(*) FROM Personal WHERE FunktionAUVP = 1 AND SchulungNaechsteDatum >= '2026-03-10'",
        "SELECT COUNT(*) FROM Personal WHERE FunktionAUB = 1 AND SchulungNaechsteDatum >= '2026-03-10'",
        "SELECT Anrede, Vorname, Name, SchulungNaechsteDatum, SchulungGeplantBestaetigung, SchulungDieselBis75NaechsteD, "
        "SchulungDieselUeber28NaechsteD, SchulungKradNaechsteD FROM Personal ORDER BY Name, Vorname",
        "SELECT SUM(Anzahl) FROM AUPlaketten WHERE Typ = 'NS' AND PlakettenJahr = 2026",
        "SELECT SUM(Anzahl) FROM AUPlaketten WHERE Typ = 'RS'",
        "SELECT COUNT(ID) FROM tarveximp",
        "SELECT ID FROM AURevision WHERE Abgeschlossen IS NOT 1 LIMIT 1",
        "SELECT MAX(Datum) FROM AURevision",
        "SELECT Typ, SUM(Anzahl) FROM AUPlaketten WHERE Typ IN ('F2', 'F3', 'F4') GROUP BY Typ",
        "SELECT * FROM Geraete WHERE au_geraet IS 1 ORDER BY ID",
        "SELECT * FROM Geraete WHERE au_geraet IS NOT 1 ORDER BY ID",
        "SELECT DISTINCT FahrzeugArt FROM AUPruefung WHERE PruefungGeloescht IS NOT 1",
    };
    std::vector<sqlite3_stmt*> anweisungen;
    for (const char* frage : fragen) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, frage, -1, &s, nullptr);
        anweisungen.push_back(s);
    }
    for (auto _ : state) {
        for (sqlite3_stmt* s : anweisungen) {
            while (sqlite3_step(s) == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_text(s, 0));
            sqlite3_reset(s);
        }
    }
    for (sqlite3_stmt* s : anweisungen)
        sqlite3_finalize(s);
}
BENCHMARK(BM_RohDurchlauf)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
