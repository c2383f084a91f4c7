// The stock screen over a journal of 1,000,000 rows: the refresh of every stock after a booking, and the
// movement list when a box of its view filter changes. Each iteration runs the screen beside the same work as
// plain SQLite statements (the raw limit, Rohvergleich); the time is the screen's, the counters give the raw
// time and the ratio.
#include "frame/DataPlaketten.h"
#include "frame/core/Einstellungen.h"
#include "platform/core/Clock.h"
#include "records/Frame_PlakettenFilter.h"
#include "records/Frm_Pruefplaketten.h"
#include "../support/Fensterbenchmark.h"
#include "../support/Plakettenjournal.h"
#include "../support/Rohbestand.h"
#include "../support/Rohvergleich.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <vector>

namespace {

constexpr int Zeilen = 1000000;
// The rows a list shows on the screen.
constexpr int SichtbareZeilen = 30;

Plakettenjournal& journal()
{
    static Plakettenjournal j(Zeilen);
    return j;
}

GemeinsameEinstellungen alleVerwaltet()
{
    GemeinsameEinstellungen e;
    e.PruefplakettenVerwalten = e.KfzSiegelVerwalten = e.KfzSiegelNummernVerwalten = true;
    e.FeinstaubplakettenVerwalten = true;
    return e;
}

class Anweisung
{
public:
    Anweisung(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Anweisung() { sqlite3_finalize(m_stmt); }
    Anweisung(const Anweisung&) = delete;
    Anweisung& operator=(const Anweisung&) = delete;

    // Steps through every row and answers the sum of all its columns.
    qint64 summe()
    {
        qint64 summe = 0;
        while (sqlite3_step(m_stmt) == SQLITE_ROW)
            for (int spalte = 0; spalte < sqlite3_column_count(m_stmt); ++spalte)
                summe += sqlite3_column_int64(m_stmt, spalte);
        sqlite3_reset(m_stmt);
        return summe;
    }
    sqlite3_stmt* stmt() { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// The stocks of the screen's kinds after a booking: the four years of evidence seals and of inspection
// stickers, the vehicle adhesive seals (printed-in apart) and the three particulate stickers. Raw: the same
// figures, each a seek of the stock index; the seals' and particulate stickers' are checked to be the screen's.
void BM_BestandsmaskeAktualisieren(benchmark::State& state)
{
    Clock::setzeFest(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    Plakettenjournal& j = journal();
    const QList<QPixmap> bilder = PlakettenBilder();
    TFo_Pruefplaketten maske(j.db, alleVerwaltet(), bilder);
    Rohbestand roh(j.db.handle(), Rohbestand::jahre(QStringLiteral("NS"), BestandsFenster::Siegel())
                                      + Rohbestand::jahre(QStringLiteral("PL"), BestandsFenster::Plaketten())
                                      + Rohbestand::kfzSiegel() + Rohbestand::feinstaub());
    maske.NachBuchung();
    QStringList gezeigt;
    for (const QLabel* zahl : {maske.La_KfzSiegel, maske.La_KfzSiegelEingedruckt, maske.La_Rot, maske.La_Gelb, maske.La_Gruen})
        gezeigt << zahl->text();
    const std::vector<int> figuren = roh.lesen();
    const QStringList rohGezeigt{QString::number(figuren[8] - figuren[9]), QString::number(figuren[9]),
                                 QString::number(figuren[10]), QString::number(figuren[11]), QString::number(figuren[12])};
    if (gezeigt != rohGezeigt) {
        state.SkipWithError("the raw figures are not the screen's");
        return;
    }
    Rohvergleich vergleich(state);
    for (auto _ : state)
        vergleich.messen([&] { benchmark::DoNotOptimize(roh.lesen()); }, [&] { maske.NachBuchung(); });
}
BENCHMARK(BM_BestandsmaskeAktualisieren)->UseManualTime()->Unit(benchmark::kMillisecond);

// The list page: a change of the box "Art:" (intakes and special issues in turn) filters the movement table,
// and the grid reads the rows it shows. Raw: the matching rows in the list's order and the first screenful.
void BM_BewegungslisteFiltern(benchmark::State& state)
{
    Plakettenjournal& j = journal();
    const QList<QPixmap> bilder = PlakettenBilder();
    TFo_Pruefplaketten maske(j.db, alleVerwaltet(), bilder);
    maske.resize(800, 600);
    maske.dxPageControl1->setCurrentWidget(maske.Tab_Liste);
    QComboBox* art = maske.Fra_PlakettenFilter->CB_Art;
    QAbstractItemModel* modell = maske.dxDBGrid1->model();
    Anweisung liste(j.db.handle(), "SELECT rowid FROM AUPlaketten WHERE Art = ? ORDER BY Datum DESC");
    Anweisung zeile(j.db.handle(), "SELECT Datum, Typ, PlakettenJahr, Anzahl, Art, ArtSonderabgang, Erlaeuterung "
                                   "FROM AUPlaketten WHERE rowid = ?");
    const QString arten[] = {QStringLiteral("Zugang"), QStringLiteral("Sonderabgang")};
    int runde = 0;
    {
        Rohvergleich vergleich(state);
        for (auto _ : state) {
            const QString gewaehlt = arten[runde++ % 2];
            vergleich.messen(
                [&] {
                    sqlite3_bind_text(liste.stmt(), 1, gewaehlt == arten[0] ? "ZU" : "SA", -1, SQLITE_STATIC);
                    std::vector<qint64> ids;
                    while (sqlite3_step(liste.stmt()) == SQLITE_ROW)
                        ids.push_back(sqlite3_column_int64(liste.stmt(), 0));
                    sqlite3_reset(liste.stmt());
                    for (std::size_t i = 0; i < ids.size() && i < std::size_t(SichtbareZeilen); ++i) {
                        sqlite3_bind_int64(zeile.stmt(), 1, ids[i]);
                        benchmark::DoNotOptimize(zeile.summe());
                    }
                },
                [&] {
                    art->setCurrentText(gewaehlt);
                    for (int z = 0; z < SichtbareZeilen && z < modell->rowCount(); ++z)
                        for (int s = 0; s < modell->columnCount(); ++s)
                            benchmark::DoNotOptimize(modell->index(z, s).data());
                });
        }
    }
    state.counters["Zeilen"] = benchmark::Counter(double(modell->rowCount()));
}
BENCHMARK(BM_BewegungslisteFiltern)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return FensterbenchmarksAusfuehren(argc, argv);
}
