// A particulate-sticker issue entered and saved with its sticker and seal bookings, on a journal of 1,000,000
// rows, beside its raw limit in the same run (Rohvergleich): plain SQLite writing the same three rows in one
// transaction and reading the new issue back to be shown.
#include "platform/core/Clock.h"
#include "platform/db/Statement.h"
#include "records/core/FeinstaubFelder.h"
#include "records/core/Feinstaubplaketten.h"
#include "../../support/Plakettenjournal.h"
#include "../../support/Rohvergleich.h"
#include "../../support/Rohzeilen.h"

#include <sqlite3.h>

namespace {

using namespace FeinstaubFeld;

// Writes one issue and its two bookings in a single transaction, then steps through the issue
// again by its rowid. The sticker, key number and date are fixed values here, so no rule is worked
// out on this side.
void vergabeRoh(sqlite3* db, int nummer)
{
    // Takes the write lock at once and puts the three inserts under one commit; without it each
    // insert would commit by itself.
    db::Statement(db, QStringLiteral("BEGIN IMMEDIATE")).execute();
    db::Statement vergabe(db, QStringLiteral("INSERT INTO Feinstaub (FahrzeugKennzeichen, Antriebsart, Fahrzeugart, Land, "
                                             "SchluesselNrZu1, AusgabeDatum, Feinstaubplakette) VALUES "
                                             "(?, 2, 1, 0, '23', '2026-05-29', 3)"));
    vergabe.bind(1, QStringLiteral("B-R %1").arg(nummer));
    vergabe.execute();
    // Read before the bookings go in, because each of their inserts changes the connection's last
    // rowid.
    const qint64 id = sqlite3_last_insert_rowid(db);
    db::Statement buchung(db, QStringLiteral("INSERT INTO AUPlaketten (Typ, Art, Anzahl, AUPruefungID, Datum) VALUES "
                                             "(?, 'FS', -1, ?, '2026-05-29')"));
    // One prepared insert serves both kinds; each pass books -1 piece against the same issue id.
    for (const char* typ : {"RS", "F3"}) {
        buchung.bind(1, QString::fromLatin1(typ));
        buchung.bind(2, id);
        buchung.execute();
    }
    db::Statement(db, QStringLiteral("COMMIT")).execute();
    db::Statement neu(db, QStringLiteral("SELECT * FROM Feinstaub WHERE rowid = ?"));
    neu.bind(1, id);
    RohzeilenLesen(neu.handle());
}

void BM_AusgabeSpeichern(benchmark::State& state)
{
    Clock::setzeFest(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    // Static, because the benchmark library may call this function several times while it settles
    // the iteration count; the journal is built once and keeps the rows of earlier calls.
    static Plakettenjournal journal(1000000);
    Feinstaubplaketten regeln(journal.db, {});
    int nummer = 0;
    Rohvergleich vergleich(state);
    for (auto _ : state) {
        // Both sides share the number and differ by prefix: the third pass writes "B-R 3" raw and
        // "B-A 3" through the program.
        ++nummer;
        vergleich.messen([&] { vergabeRoh(journal.db.handle(), nummer); },
                         [&] {
                             regeln.Neu();
                             db::DataSet& neu = regeln.MD();
                             neu.FieldByName(FahrzeugKennzeichen).SetValue(QStringLiteral("B-A %1").arg(nummer));
                             neu.FieldByName(Antriebsart).SetValue(Antrieb::DieselOhnePartikelfilter);
                             neu.FieldByName(Fahrzeugart).SetValue(FeinstaubFahrzeugart::PKW);
                             regeln.SchluesselGetippt(QStringLiteral("23"));
                             neu.FieldByName(AusgabeDatum).SetValue(QDate(2026, 5, 29));
                             if (!regeln.Speichern())
                                 state.SkipWithError("not saved");
                         });
    }
}
// Manual time, since the loop's own clock would count both sides together.
BENCHMARK(BM_AusgabeSpeichern)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
