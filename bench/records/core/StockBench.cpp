// Stocks over a journal of 1,000,000 rows: per kind and year as the stock screen shows them, and the four stock
// proofs of one calendar year. Each beside its raw limit in the same run (Rohvergleich): the same figures
// asked of SQLite through its C interface, the stocks as the same seeks of the stock index, a proof as its
// year's rows of the proof's kinds summed by column and month (intake and issue apart) and the stock before
// the year by column, with the month rows carried forward by hand.
#include "platform/core/Clock.h"
#include "records/core/Bestandsnachweise.h"
#include "records/core/BestandsFenster.h"
#include "records/core/PlakettenBestand.h"
#include "../../support/Plakettenjournal.h"
#include "../../support/Rohbestand.h"
#include "../../support/Rohvergleich.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <array>
#include <map>
#include <vector>

namespace {

constexpr int Zeilen = 1000000;
constexpr int Jahr = 2020;

Plakettenjournal& journal()
{
    static Plakettenjournal j(Zeilen);
    return j;
}

// The time is the program's; the counters give the raw limit's and the ratio. The two give the same figures.
template <typename Programm, typename Roh>
void vergleichen(benchmark::State& state, Programm programm, Roh roh)
{
    if (programm() != roh()) {
        state.SkipWithError("the raw figures are not the program's");
        return;
    }
    Rohvergleich vergleich(state);
    for (auto _ : state)
        vergleich.messen([&] { benchmark::DoNotOptimize(roh()); }, [&] { benchmark::DoNotOptimize(programm()); });
}

std::vector<int> alsListe(const auto& feld)
{
    return std::vector<int>(std::begin(feld), std::end(feld));
}

void jeJahr(benchmark::State& state, const QString& typ, const BestandsFenster& fenster)
{
    db::Database& db = journal().db;
    Rohbestand roh(db.handle(), Rohbestand::jahre(typ, fenster));
    vergleichen(state, [&] { return alsListe(PlakettenBestandJeJahr(db, typ, fenster)); }, [&] { return roh.lesen(); });
}

void BM_NachweisSiegelJeJahr(benchmark::State& state)
{
    Clock::setzeFest(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    jeJahr(state, QStringLiteral("NS"), BestandsFenster::Siegel());
}
BENCHMARK(BM_NachweisSiegelJeJahr)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PruefplakettenJeJahr(benchmark::State& state)
{
    Clock::setzeFest(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    jeJahr(state, QStringLiteral("PL"), BestandsFenster::Plaketten());
}
BENCHMARK(BM_PruefplakettenJeJahr)->UseManualTime()->Unit(benchmark::kMillisecond);

// With the seal numbers managed: the printed-in seals apart.
void BM_KfzSiegel(benchmark::State& state)
{
    db::Database& db = journal().db;
    Rohbestand roh(db.handle(), Rohbestand::kfzSiegel());
    vergleichen(
        state,
        [&] {
            const KfzSiegelBestaende b = KfzSiegelBestand(db, true);
            return std::vector<int>{b.siegel, b.eingedruckt};
        },
        [&] {
            const std::vector<int> s = roh.lesen();
            return std::vector<int>{s[0] - s[1], s[1]};
        });
}
BENCHMARK(BM_KfzSiegel)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Feinstaub(benchmark::State& state)
{
    db::Database& db = journal().db;
    Rohbestand roh(db.handle(), Rohbestand::feinstaub());
    vergleichen(
        state,
        [&] {
            const FeinstaubBestaende b = FeinstaubBestand(db);
            return std::vector<int>{b.rot, b.gelb, b.gruen};
        },
        [&] { return roh.lesen(); });
}
BENCHMARK(BM_Feinstaub)->UseManualTime()->Unit(benchmark::kMillisecond);

// The raw limit of a proof: the year's rows of its kinds summed by column key and month, intake and issue
// apart, the stock before the year by column key, and the month rows carried forward; the proofs by kind also
// read the months' names.
class Rohnachweis
{
public:
    // auswahl: the rows of the proof's kinds; schluessel: the column key (`PlakettenJahr` or `Typ`), spalten
    // its values in the proof's order; mitAnfang: the month's stock counts the opening stock.
    Rohnachweis(sqlite3* db, const QString& auswahl, const QString& schluessel, const QStringList& spalten,
                bool mitAnfang = true)
        : m_spalten(spalten), m_mitAnfang(mitAnfang)
    {
        if (schluessel == QLatin1String("Typ"))
            sqlite3_prepare_v2(db, "SELECT Monat, Text FROM Monate", -1, &m_monate, nullptr);
        const QString bewegungen = QStringLiteral(
            "SELECT %1, CAST(strftime('%m', Datum) AS INTEGER), SUM(CASE WHEN Anzahl > 0 THEN Anzahl ELSE 0 END), "
            "-SUM(CASE WHEN Anzahl < 0 THEN Anzahl ELSE 0 END) FROM AUPlaketten WHERE %2 AND Datum >= '%3-01-01' "
            "AND Datum < '%4-01-01' GROUP BY 1, 2");
        const QString vorher = QStringLiteral("SELECT %1, SUM(Anzahl) FROM AUPlaketten WHERE %2 AND Datum < '%3-01-01' "
                                              "GROUP BY 1");
        sqlite3_prepare_v2(db, bewegungen.arg(schluessel, auswahl).arg(Jahr).arg(Jahr + 1).toUtf8().constData(), -1,
                           &m_bewegungen, nullptr);
        sqlite3_prepare_v2(db, vorher.arg(schluessel, auswahl).arg(Jahr).toUtf8().constData(), -1, &m_vorher, nullptr);
    }
    ~Rohnachweis()
    {
        sqlite3_finalize(m_bewegungen);
        sqlite3_finalize(m_vorher);
        sqlite3_finalize(m_monate);
    }
    Rohnachweis(const Rohnachweis&) = delete;
    Rohnachweis& operator=(const Rohnachweis&) = delete;

    // Per column: the opening stock, then per month intake, issue and stock at the month's end.
    std::vector<int> berechnen()
    {
        if (m_monate) {
            while (sqlite3_step(m_monate) == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_text(m_monate, 1));
            sqlite3_reset(m_monate);
        }
        const size_t n = size_t(m_spalten.size());
        std::vector<int> anfang(n);
        while (sqlite3_step(m_vorher) == SQLITE_ROW)
            if (const int spalte = spalteVon(m_vorher); spalte >= 0)
                anfang[size_t(spalte)] = sqlite3_column_int(m_vorher, 1);
        sqlite3_reset(m_vorher);
        std::vector<std::array<int, 12>> zugang(n);
        std::vector<std::array<int, 12>> abgang(n);
        while (sqlite3_step(m_bewegungen) == SQLITE_ROW) {
            const int spalte = spalteVon(m_bewegungen);
            const int monat = sqlite3_column_int(m_bewegungen, 1);
            if (spalte < 0 || monat < 1 || monat > 12)
                continue;
            zugang[size_t(spalte)][size_t(monat - 1)] += sqlite3_column_int(m_bewegungen, 2);
            abgang[size_t(spalte)][size_t(monat - 1)] += sqlite3_column_int(m_bewegungen, 3);
        }
        sqlite3_reset(m_bewegungen);
        std::vector<int> figuren;
        for (size_t s = 0; s < n; ++s) {
            figuren.push_back(anfang[s]);
            int stand = m_mitAnfang ? anfang[s] : 0;
            for (size_t m = 0; m < 12; ++m) {
                stand += zugang[s][m] - abgang[s][m];
                figuren.insert(figuren.end(), {zugang[s][m], abgang[s][m], stand});
            }
        }
        return figuren;
    }

private:
    int spalteVon(sqlite3_stmt* s) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        return int(m_spalten.indexOf(QString::fromUtf8(text ? text : "")));
    }

    QStringList m_spalten;
    bool m_mitAnfang;
    sqlite3_stmt* m_monate = nullptr;
    sqlite3_stmt* m_bewegungen = nullptr;
    sqlite3_stmt* m_vorher = nullptr;
};

// The program's proof in the raw limit's order (a rearrangement for the comparison).
template <typename Nachweis>
std::vector<int> jahresspalten(const Nachweis& n, int spalten)
{
    std::vector<int> figuren;
    for (int s = 0; s < spalten; ++s) {
        figuren.push_back(n.anfangsbestand[size_t(s)]);
        for (size_t m = 0; m < 12; ++m)
            figuren.insert(figuren.end(), {n.zugang[m][size_t(s)], n.abgang[m][size_t(s)], n.bestand[m][size_t(s)]});
    }
    return figuren;
}

template <int Spalten>
std::vector<int> spaltennachweis(const Spaltennachweis<Spalten>& n)
{
    std::vector<int> figuren;
    for (size_t s = 0; s < size_t(Spalten); ++s) {
        figuren.push_back(n.anfangsbestand[s]);
        for (size_t m = 0; m < 12; ++m)
            figuren.insert(figuren.end(), {n.monate[m].zugang[s].value_or(0), n.monate[m].abgang[s].value_or(0),
                                           n.monate[m].bestand[s]});
    }
    return figuren;
}

void BM_Plakettennachweis(benchmark::State& state)
{
    db::Database& db = journal().db;
    Rohnachweis roh(db.handle(),
                    QStringLiteral("(Typ = 'PL' OR Typ = '' OR Typ IS NULL) AND PlakettenJahr BETWEEN %1 AND %2").arg(Jahr).arg(Jahr + 3),
                    QStringLiteral("PlakettenJahr"),
                    {QString::number(Jahr), QString::number(Jahr + 1), QString::number(Jahr + 2), QString::number(Jahr + 3)});
    vergleichen(state, [&] { return jahresspalten(PlakettennachweisBerechnen(db, Jahr), 4); }, [&] { return roh.berechnen(); });
}

void BM_Siegelnachweis(benchmark::State& state)
{
    db::Database& db = journal().db;
    Rohnachweis roh(db.handle(), QStringLiteral("Typ = 'NS' AND PlakettenJahr BETWEEN %1 AND %2").arg(Jahr - 1).arg(Jahr + 1),
                    QStringLiteral("PlakettenJahr"),
                    {QString::number(Jahr - 1), QString::number(Jahr), QString::number(Jahr + 1)});
    vergleichen(state, [&] { return jahresspalten(SiegelnachweisBerechnen(db, Jahr), 3); }, [&] { return roh.berechnen(); });
}

void BM_KfzSiegelnachweis(benchmark::State& state)
{
    db::Database& db = journal().db;
    Rohnachweis roh(db.handle(), QStringLiteral("Typ = 'RS'"), QStringLiteral("Typ"), {QStringLiteral("RS")});
    vergleichen(state, [&] { return spaltennachweis<1>(KfzSiegelnachweisBerechnen(db, Jahr)); },
                [&] { return roh.berechnen(); });
}

void BM_Feinstaubnachweis(benchmark::State& state)
{
    db::Database& db = journal().db;
    Rohnachweis roh(db.handle(), QStringLiteral("Typ IN ('F2', 'F3', 'F4')"), QStringLiteral("Typ"),
                    {QStringLiteral("F2"), QStringLiteral("F3"), QStringLiteral("F4")}, false);
    vergleichen(state, [&] { return spaltennachweis<3>(FeinstaubnachweisBerechnen(db, Jahr)); },
                [&] { return roh.berechnen(); });
}

BENCHMARK(BM_Plakettennachweis)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Siegelnachweis)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KfzSiegelnachweis)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Feinstaubnachweis)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
