// The import record screen on a store of 20,000 waiting records: the list filtered by the beginning of a plate
// and walked to its end, and 2,000 marked records deleted with their log rows in one transaction and the list
// shown again; each beside its raw limit of the same work in plain SQLite statements in the same run
// (Rohvergleich).
#include "import/core/Importnachweisblatt.h"
#include "platform/core/Clock.h"
#include "platform/core/Presenter.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"

#include "../../support/Kennzeichenanfang.h"
#include "../../support/Rohvergleich.h"
#include "../../support/Rohzeilen.h"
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
    void openExternally(const QUrl&, std::function<void(const QString&)>) override {}
};

// A data folder whose store holds the records, each with its log row; plates "HH-A 1" ... in ten towns, the
// nine vehicle types and three test years mixed.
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
                     "2024 + (i % 3), CASE i % 9 WHEN 0 THEN 'Otto ohne Kat/mit U-Kat' WHEN 1 THEN 'Otto mit G-Kat' "
                     "WHEN 2 THEN 'Otto mit G-Kat und OBD' WHEN 3 THEN 'Diesel bis 3,5 t. zul.ges.Gew.' "
                     "WHEN 4 THEN 'Diesel über 3,5 t. zul.ges.Gew.' WHEN 5 THEN 'Diesel bis 3,5 t. zul.ges.Gew. mit OBD' "
                     "WHEN 6 THEN 'Diesel über 3,5 t. zul.ges.Gew. mit OBD' WHEN 7 THEN 'Kraftrad mit G-Kat' "
                     "ELSE 'Kraftrad ohne Kat/mit U-Kat' END, '2026-03-10' FROM n;"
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

// The plate filter "hh a" set and the list walked to its end, the filter taken off again. Raw: the rows whose
// plate begins with the letters (a plain prefix test) as one SQLite query in the list's order, every row read.
void BM_ListeFiltern(benchmark::State& state)
{
    Speicher speicher;
    db::Database datenbank;
    datenbank.Open(speicher.daten());
    StillesFenster fenster;
    im::Importnachweisblatt blatt(datenbank, fenster, umgebung(speicher.ordner.path()));
    plattenAnfangEinrichten(datenbank.handle());
    sqlite3_stmt* abfrage = nullptr;
    sqlite3_prepare_v2(datenbank.handle(),
                       "SELECT * FROM tarveximp WHERE platten_anfang(FahrzeugKennzeichen, 'HHA') ORDER BY PruefungDatum DESC",
                       -1, &abfrage, nullptr);
    int gezeigt = 0;
    int rohGezeigt = 0;
    {
        Rohvergleich vergleich(state);
        for (auto _ : state)
            vergleich.messen([&] { rohGezeigt = RohzeilenLesen(abfrage); },
                             [&] {
                                 im::ImportFilter filter;
                                 filter.kennzeichen = QStringLiteral("hh a");
                                 blatt.filterSetzen(filter);
                                 db::Table& t = blatt.tarvexImport();
                                 gezeigt = 0;
                                 for (t.First(); !t.Eof(); t.Next())
                                     ++gezeigt;
                                 blatt.filterAus();
                             });
    }
    sqlite3_finalize(abfrage);
    if (gezeigt != rohGezeigt)
        state.SkipWithError("the raw limit shows other rows");
    state.counters["rows"] = gezeigt;
}

// The raw deletion: in one transaction each record's open log row closed as deleted (date, time, kind) and
// the record deleted; then the list shown again: its count and first screen of rows in its order.
class RohLoeschen
{
public:
    explicit RohLoeschen(sqlite3* db) : m_db(db)
    {
        sqlite3_prepare_v2(db, "UPDATE LOGIM SET AusgangDatum = '2026-03-10', AusgangZeit = '12:00:00', AusgangArt = 'L' "
                               "WHERE rowid = (SELECT rowid FROM LOGIM WHERE TarvexImID = ? "
                               "ORDER BY AusgangDatum IS NOT NULL, rowid LIMIT 1)",
                           -1, &m_log, nullptr);
        sqlite3_prepare_v2(db, "DELETE FROM tarveximp WHERE ID = ?", -1, &m_loeschen, nullptr);
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM tarveximp", -1, &m_anzahl, nullptr);
        sqlite3_prepare_v2(db, "SELECT * FROM tarveximp ORDER BY PruefungDatum DESC LIMIT 30", -1, &m_liste, nullptr);
    }
    ~RohLoeschen()
    {
        for (sqlite3_stmt* s : {m_log, m_loeschen, m_anzahl, m_liste})
            sqlite3_finalize(s);
    }
    RohLoeschen(const RohLoeschen&) = delete;
    RohLoeschen& operator=(const RohLoeschen&) = delete;

    void loeschen(const QList<qint64>& ids)
    {
        sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (sqlite3_stmt* s : {m_log, m_loeschen})
            for (const qint64 id : ids) {
                sqlite3_bind_int64(s, 1, id);
                sqlite3_step(s);
                sqlite3_reset(s);
            }
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        RohzeilenLesen(m_anzahl);
        RohzeilenLesen(m_liste);
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_log = nullptr;
    sqlite3_stmt* m_loeschen = nullptr;
    sqlite3_stmt* m_anzahl = nullptr;
    sqlite3_stmt* m_liste = nullptr;
};

// Each iteration gives both sides a store of their own, made before the measuring.
void BM_MarkierteLoeschen(benchmark::State& state)
{
    JaPresenter presenter;
    ui::Presenter::setCurrent(&presenter);
    QList<qint64> ids;
    for (int i = 1; i <= Markiert; ++i)
        ids << qint64(i) * 7;
    {
        Rohvergleich vergleich(state);
        for (auto _ : state) {
            auto speicher = std::make_unique<Speicher>();
            auto datenbank = std::make_unique<db::Database>();
            datenbank->Open(speicher->daten());
            StillesFenster fenster;
            auto blatt = std::make_unique<im::Importnachweisblatt>(*datenbank, fenster, umgebung(speicher->ordner.path()));
            Speicher rohSpeicher;
            sqlite3* db = db::openConnection(QDir(rohSpeicher.daten()).filePath(QStringLiteral("tarvex.db")), false);
            {
                RohLoeschen roh(db);
                vergleich.messen([&] { roh.loeschen(ids); }, [&] { blatt->Loeschen(ids, true); });
            }
            sqlite3_stmt* rest = nullptr;
            sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM tarveximp", -1, &rest, nullptr);
            const bool rohFertig = sqlite3_step(rest) == SQLITE_ROW && sqlite3_column_int(rest, 0) == Datensaetze - Markiert;
            sqlite3_finalize(rest);
            sqlite3_close(db);
            if (blatt->tarvexImport().RecordCount() != Datensaetze - Markiert || !rohFertig)
                state.SkipWithError("records left");
        }
    }
    ui::Presenter::setCurrent(nullptr);
    state.counters["records/s"] = benchmark::Counter(double(Markiert) * double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_ListeFiltern)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_MarkierteLoeschen)->Unit(benchmark::kMillisecond)->Iterations(4)->UseManualTime();

int main(int argc, char** argv)
{
    Clock::setzeFest(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
