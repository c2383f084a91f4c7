// The import record screen on a store of 20,000 waiting records: the list filtered by the beginning of a plate
// and walked to its end, and 2,000 marked records deleted with their log rows in one transaction; each beside
// the raw limit of the same work in plain SQLite statements.
#include "import/core/Importnachweisblatt.h"
#include "platform/core/Clock.h"
#include "platform/core/Presenter.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"

#include "../../support/StillesFenster.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

constexpr int Datensaetze = 20000;
constexpr int Markiert = 2000;

// Answers every question with Ja.
class JaPresenter : public ui::Presenter
{
public:
    ui::Button message(const ui::Message&) override { return ui::Button::Ja; }
    int exec(QDialog&) override { return 0; }
    void openFile(const QString&) override {}
};

// A data folder whose store holds the records, each with its log row; plates "HH-A 1" ... in ten towns.
struct Speicher
{
    Speicher()
    {
        db::createDataFolder(daten(), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        sqlite3* db = nullptr;
        sqlite3_open(QDir(daten()).filePath(QStringLiteral("tarvex.db")).toUtf8().constData(), &db);
        sqlite3_exec(db,
                     "BEGIN;"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                     "INSERT INTO tarveximp (ID, FahrzeugKennzeichen, FahrzeugIdentNr, PruefungDatum, PruefungJahr, "
                     "FahrzeugArt, ImportDatum) SELECT i, substr('HHBSKSMUDOFRLBESKAHB', (i % 10) * 2 + 1, 2) || '-A ' || i, "
                     "'WDB' || printf('%014d', i), date('2026-03-10', '-' || (i % 700) || ' days'), "
                     "2024 + (i % 3), 'Otto mit G-Kat', '2026-03-10' FROM n;"
                     "INSERT INTO LOGIM (TarvexImID, AUPruefungID, EingangDatum) SELECT ID, '0', ImportDatum FROM tarveximp;"
                     "COMMIT;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    QString daten() const { return ordner.filePath(QStringLiteral("Daten")); }

    QTemporaryDir ordner;
};

im::ImportblattUmgebung umgebung(const QString& programm)
{
    im::ImportblattUmgebung u;
    u.programmverzeichnis = programm;
    return u;
}

void BM_ListeFiltern(benchmark::State& state)
{
    Speicher speicher;
    db::Database datenbank;
    datenbank.Open(speicher.daten());
    StillesFenster fenster;
    im::Importnachweisblatt blatt(datenbank, fenster, umgebung(speicher.ordner.path()));
    int gezeigt = 0;
    for (auto _ : state) {
        im::ImportFilter filter;
        filter.kennzeichen = QStringLiteral("hh a");
        blatt.filterSetzen(filter);
        db::Table& t = blatt.tarvexImport();
        gezeigt = 0;
        for (t.First(); !t.Eof(); t.Next())
            ++gezeigt;
        blatt.filterAus();
    }
    state.counters["rows"] = gezeigt;
}

// The raw limit: the same condition as one SQLite query in the list's order, every row stepped.
void BM_ListeFilternRoh(benchmark::State& state)
{
    Speicher speicher;
    sqlite3* db = nullptr;
    sqlite3_open(QDir(speicher.daten()).filePath(QStringLiteral("tarvex.db")).toUtf8().constData(), &db);
    sqlite3_stmt* abfrage = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT * FROM tarveximp WHERE replace(replace(upper(FahrzeugKennzeichen), ' ', ''), '-', '') "
                       "LIKE 'HHA%' ESCAPE '\\' ORDER BY PruefungDatum DESC",
                       -1, &abfrage, nullptr);
    int gezeigt = 0;
    for (auto _ : state) {
        gezeigt = 0;
        while (sqlite3_step(abfrage) == SQLITE_ROW)
            ++gezeigt;
        sqlite3_reset(abfrage);
    }
    sqlite3_finalize(abfrage);
    sqlite3_close(db);
    state.counters["rows"] = gezeigt;
}

void BM_MarkierteLoeschen(benchmark::State& state)
{
    JaPresenter presenter;
    ui::Presenter::setCurrent(&presenter);
    QList<qint64> ids;
    for (int i = 1; i <= Markiert; ++i)
        ids << qint64(i) * 7;
    for (auto _ : state) {
        state.PauseTiming();
        auto speicher = std::make_unique<Speicher>();
        auto datenbank = std::make_unique<db::Database>();
        datenbank->Open(speicher->daten());
        StillesFenster fenster;
        auto blatt = std::make_unique<im::Importnachweisblatt>(*datenbank, fenster, umgebung(speicher->ordner.path()));
        state.ResumeTiming();

        blatt->Loeschen(ids, true);

        state.PauseTiming();
        if (blatt->tarvexImport().RecordCount() != Datensaetze - Markiert)
            state.SkipWithError("records left");
        blatt.reset();
        datenbank.reset();
        speicher.reset();
        state.ResumeTiming();
    }
    ui::Presenter::setCurrent(nullptr);
    state.counters["records/s"] = benchmark::Counter(double(Markiert) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The raw limit: one transaction with a prepared log update and delete per record.
void BM_MarkierteLoeschenRoh(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto speicher = std::make_unique<Speicher>();
        sqlite3* db = nullptr;
        sqlite3_open(QDir(speicher->daten()).filePath(QStringLiteral("tarvex.db")).toUtf8().constData(), &db);
        sqlite3_stmt* log = nullptr;
        sqlite3_stmt* loeschen = nullptr;
        sqlite3_prepare_v2(db, "UPDATE LOGIM SET AusgangDatum = '2026-03-10', AusgangArt = 'L' WHERE TarvexImID = ?", -1,
                           &log, nullptr);
        sqlite3_prepare_v2(db, "DELETE FROM tarveximp WHERE ID = ?", -1, &loeschen, nullptr);
        state.ResumeTiming();

        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (sqlite3_stmt* s : {log, loeschen})
            for (int i = 1; i <= Markiert; ++i) {
                sqlite3_bind_int64(s, 1, qint64(i) * 7);
                sqlite3_step(s);
                sqlite3_reset(s);
            }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);

        state.PauseTiming();
        sqlite3_finalize(log);
        sqlite3_finalize(loeschen);
        sqlite3_close(db);
        speicher.reset();
        state.ResumeTiming();
    }
    state.counters["records/s"] = benchmark::Counter(double(Markiert) * double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_ListeFilternRoh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListeFiltern)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkierteLoeschenRoh)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_MarkierteLoeschen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv)
{
    Clock::setzeFest(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
