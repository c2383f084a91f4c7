// Table against raw prepared SQLite statements on 100,000 stock rows: appending in one transaction and
// walking the table in index order. Table makes every field of the row available, so the raw walk reads
// every column too (BM_ScanRaw); BM_ScanRawThreeColumns reads only the three columns that are used.
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Statement.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

constexpr int kRows = 100000;

struct Folder
{
    Folder()
    {
        db::createDataFolder(dir.filePath(QStringLiteral("Daten")), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        database.Open(dir.filePath(QStringLiteral("Daten")));
    }
    QTemporaryDir dir;
    db::Database database;
};

QDate dateOf(int i)
{
    return QDate(2020, 1, 1).addDays((i * 7919) % 2000);
}

void appendRaw(db::Database& database)
{
    database.StartTransaction();
    db::Statement insert(database.handle(), QStringLiteral("INSERT INTO AUPlaketten (Typ, Art, Anzahl, Datum, PlakettenJahr) "
                                                            "VALUES (?, ?, ?, ?, ?)"));
    sqlite3_stmt* s = insert.handle();
    for (int i = 0; i < kRows; ++i) {
        const QByteArray datum = dateOf(i).toString(Qt::ISODate).toUtf8();
        sqlite3_bind_text(s, 1, "NS", 2, SQLITE_STATIC);
        sqlite3_bind_text(s, 2, "ZU", 2, SQLITE_STATIC);
        sqlite3_bind_int(s, 3, i % 100);
        sqlite3_bind_text(s, 4, datum.constData(), int(datum.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 5, 2020 + i % 7);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    database.Commit();
}

void appendTable(db::Database& database)
{
    db::Table t(database, QStringLiteral("AUPlaketten"));
    t.Open();
    db::Field& typ = t.FieldByName(QStringLiteral("Typ"));
    db::Field& art = t.FieldByName(QStringLiteral("Art"));
    db::Field& anzahl = t.FieldByName(QStringLiteral("Anzahl"));
    db::Field& datum = t.FieldByName(QStringLiteral("Datum"));
    db::Field& jahr = t.FieldByName(QStringLiteral("PlakettenJahr"));
    database.StartTransaction();
    for (int i = 0; i < kRows; ++i) {
        t.Append();
        typ = QStringLiteral("NS");
        art = QStringLiteral("ZU");
        anzahl = i % 100;
        datum = dateOf(i);
        jahr = 2020 + i % 7;
        t.Post();
    }
    database.Commit();
}

void BM_AppendRaw(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Folder f;
        state.ResumeTiming();
        appendRaw(f.database);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_AppendTable(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Folder f;
        state.ResumeTiming();
        appendTable(f.database);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

Folder& filled()
{
    static Folder f;
    static const bool done = (appendRaw(f.database), true);
    (void)done;
    return f;
}

void scanRaw(benchmark::State& state, bool everyColumn)
{
    Folder& f = filled();
    for (auto _ : state) {
        db::Statement scan(f.database.handle(), QStringLiteral("SELECT rowid, ID, AUPruefungID, PlakettenJahr, Art, ArtSonderabgang, "
                                                                "Anzahl, Datum, Erlaeuterung, Typ, Koppeltyp, Koppelverweis "
                                                                "FROM AUPlaketten ORDER BY Datum, rowid"));
        sqlite3_stmt* s = scan.handle();
        const int columns = sqlite3_column_count(s);
        qint64 sum = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            if (everyColumn) {
                for (int c = 0; c < columns; ++c) {
                    switch (sqlite3_column_type(s, c)) {
                    case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(s, c)); break;
                    case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(s, c)); break;
                    case SQLITE_TEXT:
                        benchmark::DoNotOptimize(sqlite3_column_text(s, c));
                        benchmark::DoNotOptimize(sqlite3_column_bytes(s, c));
                        break;
                    default: break;
                    }
                }
            }
            sum += sqlite3_column_int(s, 6);
            benchmark::DoNotOptimize(sqlite3_column_text(s, 7));
            benchmark::DoNotOptimize(sqlite3_column_text(s, 9));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ScanRaw(benchmark::State& state)
{
    scanRaw(state, true);
}

void BM_ScanRawThreeColumns(benchmark::State& state)
{
    scanRaw(state, false);
}

void BM_ScanTable(benchmark::State& state)
{
    Folder& f = filled();
    for (auto _ : state) {
        db::Table t(f.database, QStringLiteral("AUPlaketten"));
        t.SetIndexName(QStringLiteral("ixDatum"));
        t.Open();
        const db::Field& anzahl = t.FieldByName(QStringLiteral("Anzahl"));
        const db::Field& datum = t.FieldByName(QStringLiteral("Datum"));
        const db::Field& typ = t.FieldByName(QStringLiteral("Typ"));
        qint64 sum = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            sum += anzahl.AsInteger();
            benchmark::DoNotOptimize(datum.AsDate());
            benchmark::DoNotOptimize(typ.AsString());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

BENCHMARK(BM_AppendRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AppendTable)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ScanRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanRawThreeColumns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanTable)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
