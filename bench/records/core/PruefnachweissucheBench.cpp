// Finding inspection records by what is typed, on 200,000 records of a workshop, each beside its raw limit in
// the same run (Rohvergleich):
// - BM_Fahrzeugsuche: the vehicle look-up as it runs when a plate or a VIN has been typed into a new record (the
//   sheet's most frequent action): the earlier records of the vehicle found and read in the list's order.
//   Raw: one look-up in the index of the column for the text as it is stored, the same rows read and sorted by
//   plain SQLite; checked to find as many rows as the program. Warm, and as on the first search after the
//   start (kalt: the connection's page cache emptied before each side).
// - BM_DritterBuchstabe: the list page's plate filter when the third letter is typed after "S-": the list of
//   "S" narrowed to "SA", the count line, and the fields of the first screenful of rows read as the grid reads
//   them (what is drawn, BM_KennzeichenFilter of bench_records times with the screen). Raw: the list of "S"
//   (row ids and plates, as one pass over the table read them) narrowed in memory with a plain prefix test,
//   and the first screenful of rows read; checked to keep as many rows.
#include "records/core/ListeKennzeichen.h"
#include "records/core/Pruefnachweisliste.h"

#include "platform/db/Installation.h"
#include "platform/db/Statement.h"
#include "platform/db/Table.h"
#include "../../support/Kennzeichenanfang.h"
#include "../../support/Pruefungsanzahl.h"
#include "../../support/Pruefungsbestand.h"
#include "../../support/Rohvergleich.h"
#include "../../support/Rohzeilen.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <vector>

namespace {

struct Bestand
{
    QTemporaryDir ordner;
    db::Database datenbank;
    QString kennzeichen; // as stored
    QString vin;

    Bestand()
    {
        const QString daten = QDir(ordner.path()).filePath(QStringLiteral("Daten"));
        db::createDataFolder(daten, QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        datenbank.Open(daten);
        PruefungenEinfuegen(datenbank, Pruefungsanzahl(), QDate(2006, 1, 2), 7300);
        db::Statement fahrzeug(datenbank.handle(),
                               QStringLiteral("SELECT FahrzeugKennzeichen, FahrzeugIdentNr FROM AUPruefung WHERE ID = %1")
                                   .arg(Pruefungsanzahl() * 617 / 1000));
        fahrzeug.step();
        kennzeichen = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(fahrzeug.handle(), 0)));
        vin = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(fahrzeug.handle(), 1)));
    }
};

Bestand& bestand()
{
    static Bestand b;
    return b;
}

// The list as the look-up dialog gets it: every row and field read.
int programmLesen(ListeKennzeichen& liste)
{
    int zeilen = 0;
    db::Query& q = liste.liste();
    for (q.First(); !q.Eof(); q.Next()) {
        ++zeilen;
        for (int f = 0; f < q.FieldCount(); ++f)
            benchmark::DoNotOptimize(q.Fields(f).Value());
    }
    return zeilen;
}

// Arguments: 0 by plate, 1 by VIN; 1 for a cold page cache.
void BM_Fahrzeugsuche(benchmark::State& state)
{
    Bestand& b = bestand();
    const bool nachVin = state.range(0) == 1;
    const QString spalte = nachVin ? QStringLiteral("FahrzeugIdentNr") : QStringLiteral("FahrzeugKennzeichen");
    const QString gesucht = nachVin ? b.vin : b.kennzeichen;
    // The stored text's range: every text that begins with it.
    QString bis = gesucht;
    bis.back() = QChar(bis.back().unicode() + 1);
    db::Statement roh(b.datenbank.handle(),
                      QStringLiteral("SELECT ID, FahrzeugKennzeichen, FahrzeugIdentNr, PruefungDatum, FahrzeugArt, "
                                     "SchluesselNrZu2, SchluesselNrZu3, PruefungGeloescht, SchluesselNrZu1, EuroStufe "
                                     "FROM AUPruefung WHERE %1 >= ?1 AND %1 < ?2 ORDER BY +PruefungDatum DESC, "
                                     "+FahrzeugKennzeichen, ID")
                          .arg(spalte));
    roh.bindAll({gesucht, bis});
    const auto rohSuchen = [&] { return RohzeilenLesen(roh.handle()); };
    const auto suchen = [&] {
        ListeKennzeichen liste(b.datenbank);
        (nachVin ? liste.IdentNr : liste.Kennzeichen) = gesucht;
        liste.Oeffnen();
        return programmLesen(liste);
    };
    const int zeilen = suchen();
    if (zeilen != rohSuchen() || zeilen == 0) {
        state.SkipWithError("the raw limit finds other rows");
        return;
    }
    {
        Rohvergleich vergleich(state);
        for (auto _ : state)
            vergleich.messen([&] { benchmark::DoNotOptimize(rohSuchen()); }, [&] { benchmark::DoNotOptimize(suchen()); },
                             [&] {
                                 if (state.range(1))
                                     sqlite3_db_release_memory(b.datenbank.handle());
                             });
    }
    state.counters["Zeilen"] = zeilen;
}
BENCHMARK(BM_Fahrzeugsuche)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"vin", "kalt"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The fields the list page shows.
const char* const Listenfelder[] = {"PruefungDatum", "FahrzeugKennzeichen", "FahrzeugIdentNr", "FahrzeugArt", "PlaketteJahr",
                                    "PruefungBestanden", "Person"};
constexpr int Bildschirmzeilen = 30;

void BM_DritterBuchstabe(benchmark::State& state)
{
    Bestand& b = bestand();
    sqlite3* db = b.datenbank.handle();
    db::Table tabelle(b.datenbank, QStringLiteral("AUPruefung"));
    tabelle.SetIndexName(QStringLiteral("Sortierung"));
    tabelle.Open();
    Pruefnachweisliste liste(b.datenbank, tabelle);
    liste.SeiteBetreten();
    const auto tippen = [&](const char* text) {
        liste.auswahl().kennzeichen = QString::fromLatin1(text);
        liste.FilterSetzen();
    };
    // The raw list of "S": row ids and plates in the list's order, from one pass over the table.
    std::vector<qint64> ids;
    std::vector<QByteArray> kennzeichen;
    {
        db::Statement alle(db, QStringLiteral("SELECT rowid, FahrzeugKennzeichen FROM AUPruefung NOT INDEXED ORDER BY "
                                              "PruefungDatum DESC, FahrzeugIdentNr DESC"));
        while (alle.step()) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(alle.handle(), 1));
            if (text && plattenAnfangIst(text, "S")) {
                ids.push_back(sqlite3_column_int64(alle.handle(), 0));
                kennzeichen.emplace_back(text);
            }
        }
    }
    db::Statement zeile(db, QStringLiteral("SELECT PruefungDatum, FahrzeugKennzeichen, FahrzeugIdentNr, FahrzeugArt, PlaketteJahr, "
                                           "PruefungBestanden, Person FROM AUPruefung WHERE rowid = ?"));
    size_t rohZeilen = 0;
    const auto roh = [&] {
        std::vector<qint64> enger;
        for (size_t i = 0; i < ids.size(); ++i)
            if (plattenAnfangIst(kennzeichen[i].constData(), "SA"))
                enger.push_back(ids[i]);
        for (size_t i = 0; i < enger.size() && i < Bildschirmzeilen; ++i) {
            zeile.bind(1, enger[i]);
            RohzeilenLesen(zeile.handle());
        }
        rohZeilen = enger.size();
    };
    const auto programm = [&] {
        tippen("S-A");
        benchmark::DoNotOptimize(liste.AnzahlAnzeigen());
        const int zeilen = std::min(tabelle.RecordCount(), Bildschirmzeilen);
        for (int z = 0; z < zeilen; ++z) {
            const db::RowView ansicht(tabelle, z);
            for (const char* feld : Listenfelder)
                benchmark::DoNotOptimize(tabelle.FieldByName(QString::fromLatin1(feld)).Text());
        }
    };
    {
        Rohvergleich vergleich(state);
        for (auto _ : state) {
            tippen("S-");
            vergleich.messen(roh, programm);
        }
    }
    state.counters["Zeilen"] = tabelle.RecordCount();
    if (size_t(tabelle.RecordCount()) != rohZeilen)
        state.SkipWithError("the raw list is not the program's");
}
BENCHMARK(BM_DritterBuchstabe)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
