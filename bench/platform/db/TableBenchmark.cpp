// The data layer's Table on 100,000 stock rows, each beside its raw limit of plain prepared SQLite statements
// in the same run (Rohvergleich): appending the rows in one transaction, and walking them in date order
// summing their counts, their dates' day numbers and their evidence-seal rows. The raw walk reads only the
// three columns it needs and parses the dates by hand; the two walks' figures are checked to be equal before
// the measuring.
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Statement.h"
#include "platform/db/Table.h"

#include "../../support/Rohvergleich.h"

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

// The time is the Table's; the counters give the raw limit's and the ratio. Each side appends to a data
// folder of its own, made before the measuring.
void BM_Append(benchmark::State& state)
{
    Rohvergleich vergleich(state);
    for (auto _ : state) {
        Folder roh;
        Folder tabelle;
        vergleich.messen([&] { appendRaw(roh.database); }, [&] { appendTable(tabelle.database); });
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

// What a walk computes.
struct Figures
{
    qint64 count = 0;
    qint64 days = 0;
    qint64 seals = 0;
    bool operator==(const Figures&) const = default;
};

// The raw walk: the three columns in the index's order (the statement prepared per walk, as the Table is
// opened per walk), the ISO date read by hand.
Figures scanRaw(sqlite3* db)
{
    db::Statement scan(db, QStringLiteral("SELECT Anzahl, Datum, Typ FROM AUPlaketten ORDER BY Datum, rowid"));
    sqlite3_stmt* s = scan.handle();
    Figures f;
    while (sqlite3_step(s) == SQLITE_ROW) {
        f.count += sqlite3_column_int(s, 0);
        const auto* d = sqlite3_column_text(s, 1);
        if (d && sqlite3_column_bytes(s, 1) == 10) {
            const auto n = [d](int from, int digits) {
                int v = 0;
                for (int i = from; i < from + digits; ++i)
                    v = v * 10 + (d[i] - '0');
                return v;
            };
            f.days += QDate(n(0, 4), n(5, 2), n(8, 2)).toJulianDay();
        }
        const auto* t = sqlite3_column_text(s, 2);
        f.seals += t && t[0] == 'N' && t[1] == 'S' && !t[2];
    }
    return f;
}

Figures scanTable(db::Database& database)
{
    db::Table t(database, QStringLiteral("AUPlaketten"));
    t.SetIndexName(QStringLiteral("ixDatum"));
    t.Open();
    const db::Field& anzahl = t.FieldByName(QStringLiteral("Anzahl"));
    const db::Field& datum = t.FieldByName(QStringLiteral("Datum"));
    const db::Field& typ = t.FieldByName(QStringLiteral("Typ"));
    Figures f;
    for (t.First(); !t.Eof(); t.Next()) {
        f.count += anzahl.AsInteger();
        const QDate d = datum.AsDate();
        if (d.isValid())
            f.days += d.toJulianDay();
        f.seals += typ.AsString() == QLatin1String("NS");
    }
    return f;
}

// The time is the Table's walk (opened afresh each time); the counters give the raw walk's and the ratio.
void BM_Scan(benchmark::State& state)
{
    Folder& f = filled();
    if (!(scanRaw(f.database.handle()) == scanTable(f.database))) {
        state.SkipWithError("the raw walk's figures are not the Table's");
        return;
    }
    Rohvergleich vergleich(state);
    for (auto _ : state)
        vergleich.messen([&] { benchmark::DoNotOptimize(scanRaw(f.database.handle())); },
                         [&] { benchmark::DoNotOptimize(scanTable(f.database)); });
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

BENCHMARK(BM_Append)->Unit(benchmark::kMillisecond)->Iterations(4)->UseManualTime();
BENCHMARK(BM_Scan)->Unit(benchmark::kMillisecond)->UseManualTime();

BENCHMARK_MAIN();
