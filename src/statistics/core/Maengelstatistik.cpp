#include "statistics/core/Maengelstatistik.h"

#include "statistics/core/Statistikkategorien.h"

#include "records/core/AUPruefungDaten.h"

#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/db/Statement.h"

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr int Monate = 12;

// What one inspection of the year adds to a row of a category: the SQL of a value of its row (an empty
// value adds nothing); none where the row needs no value of the inspection, the count and, before 2010,
// the seals.
std::optional<QString> zeilenwert(const Statistikzeile& zeile, int jahr)
{
    switch (zeile.wert) {
    case Zeilenwert::KeinMangel: return QStringLiteral("KeinMangel");
    case Zeilenwert::Mangelspalte: return db::quoteIdentifier(zeile.spalte);
    case Zeilenwert::Sichtpruefung: return QStringLiteral("MangelSicht IS NOT 1");
    case Zeilenwert::Anzahl: return std::nullopt;
    case Zeilenwert::Bestanden: return QStringLiteral("PruefungBestanden");
    case Zeilenwert::NichtBestanden: return QStringLiteral("PruefungBestanden = 0");
    case Zeilenwert::SiegelVerklebtAb2010:
        // Every inspection read is of the year.
        return jahr >= 2010 ? std::optional<QString>(QStringLiteral("PlaketteZugeteilt")) : std::nullopt;
    case Zeilenwert::SiegelVerklebt: return QStringLiteral("PlaketteZugeteilt");
    case Zeilenwert::SiegelVerklebtGesamt:
        return QStringLiteral("CASE WHEN substr(FahrzeugArt, 1, 8) = 'Kraftrad' "
                              "OR PruefungDatum >= '2010-01-01' THEN PlaketteZugeteilt END");
    case Zeilenwert::SiegelNichtVerklebt: return QStringLiteral("PlaketteZugeteilt <> 1");
    }
    return std::nullopt;
}

// In place of a column of the values read: the row counts every inspection, or none.
constexpr int Eins = -1;
constexpr int Nichts = -2;

// The column of the values read that a row adds up; a value the rows before asked for is read once.
int wertspalte(const Statistikzeile& zeile, int jahr, QStringList& werte)
{
    const std::optional<QString> wert = zeilenwert(zeile, jahr);
    if (!wert)
        return zeile.wert == Zeilenwert::Anzahl ? Eins : Nichts;
    if (!werte.contains(*wert))
        werte << *wert;
    return int(werte.indexOf(*wert));
}

// The month names of the table Monate, which must hold exactly the months 1 to 12.
QStringList monatstexte(db::Database& datenbank)
{
    db::Query q(datenbank, QStringLiteral("SELECT Monat, Text FROM Monate ORDER BY Monat"));
    q.Open();
    QStringList texte;
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.Fields(0).AsInteger() != texte.size() + 1)
            break;
        texte << q.Fields(1).AsString();
    }
    if (texte.size() != Monate || q.RecordCount() != Monate)
        throw db::Error(QStringLiteral("Die Tabelle Monate muss genau die zwölf Monate enthalten."));
    return texte;
}

const Statistikkategorie& definition(const Kategorieergebnis& ergebnis)
{
    return Statistikkategorien().at(size_t(ergebnis.kategorie));
}

// Where the values of the year's inspections go: a category with the value column of each of its rows and
// its sums by month and row.
struct Summenziel
{
    Kategorieergebnis* ergebnis;
    QByteArray fahrzeugart; // UTF-8; empty for the summary of all vehicle types
    std::vector<int> spalten;
    std::vector<double> summen; // [month * rows + row]
};

// Rows read in the table's order for the cost of fetching one row through an index.
constexpr int ZeilenJeSuche = 6;

// Whether the year's inspections are so small a share of the table that fetching them through the index
// Statistik costs less than one pass over the table. Counts in the index only, and no further than needed.
bool kleinerAnteil(db::Database& datenbank, int jahr)
{
    // Inspections leave the table only when the oldest years are purged: the span of the row ids is near
    // their number.
    db::Statement alle(datenbank.handle(), QStringLiteral("SELECT (SELECT MAX(rowid) FROM AUPruefung) - "
                                                          "(SELECT MIN(rowid) FROM AUPruefung) + 1"));
    const qint64 grenze = (alle.step() ? sqlite3_column_int64(alle.handle(), 0) : 0) / ZeilenJeSuche;
    db::Statement jahresZeilen(datenbank.handle(),
                               GespeicherteFahrzeugarten() + QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM arten CROSS JOIN "
                                                                  "AUPruefung WHERE FahrzeugArt = art AND PruefungJahr = ?1 LIMIT ?2)"));
    jahresZeilen.bind(1, jahr);
    jahresZeilen.bind(2, grenze + 1);
    return jahresZeilen.step() && sqlite3_column_int64(jahresZeilen.handle(), 0) <= grenze;
}

// Fills the results (twelve months of zeros for each category asked) from one pass over the year's
// inspections: each row brings its month, its vehicle type and one value per distinct row expression, and
// the sums are taken here (sorting a year's inspections with their thirty values for a GROUP BY would cost
// several passes over the table). One vehicle type's rows of the year are sought in the index Statistik;
// all of them, type by type the same way while they are a small share of the table, otherwise in one pass
// over the table in its own order.
void summieren(db::Database& datenbank, int jahr, QList<Kategorieergebnis>& ergebnisse)
{
    QStringList werte;
    std::vector<Summenziel> ziele;
    for (Kategorieergebnis& e : ergebnisse) {
        const Statistikkategorie& k = definition(e);
        Summenziel ziel{&e, k.nachFahrzeugart ? k.text.toUtf8() : QByteArray(), {}, {}};
        for (const Statistikzeile& zeile : k.zeilen)
            ziel.spalten.push_back(wertspalte(zeile, jahr, werte));
        ziel.summen.assign(size_t(Monate) * ziel.spalten.size(), 0.0);
        ziele.push_back(std::move(ziel));
    }
    const QString zeilen = QStringLiteral("SELECT PruefungMonat, FahrzeugArt, %1 FROM ").arg(werte.join(QStringLiteral(", ")));
    const QString bedingung = QStringLiteral(" PruefungJahr = ?1 AND wahr(PruefungGeloescht) IS NOT 1");
    const bool eineArt = ziele.size() == 1 && !ziele.front().fahrzeugart.isEmpty();
    QString sql;
    if (eineArt)
        sql = zeilen + QStringLiteral("AUPruefung WHERE FahrzeugArt = ?2 AND") + bedingung;
    else if (kleinerAnteil(datenbank, jahr))
        sql = GespeicherteFahrzeugarten() + zeilen + QStringLiteral("arten CROSS JOIN AUPruefung WHERE FahrzeugArt = art AND")
            + bedingung + QStringLiteral(" UNION ALL ") + zeilen + QStringLiteral("AUPruefung WHERE FahrzeugArt IS NULL AND")
            + bedingung;
    else
        sql = zeilen + QStringLiteral("AUPruefung NOT INDEXED WHERE") + bedingung;
    db::Statement s(datenbank.handle(), sql);
    s.bind(1, jahr);
    if (eineArt)
        s.bind(2, definition(ergebnisse.first()).text);
    sqlite3_stmt* h = s.handle();
    // The values of the current row, read when a category of the row asks for them.
    std::vector<double> zeile(size_t(werte.size()));
    std::vector<bool> gelesen(zeile.size());
    while (s.step()) {
        const int monat = sqlite3_column_type(h, 0) == SQLITE_INTEGER ? sqlite3_column_int(h, 0) : 0;
        if (monat < 1 || monat > Monate)
            continue;
        const bool mitArt = sqlite3_column_type(h, 1) == SQLITE_TEXT;
        const QByteArrayView art = mitArt ? QByteArrayView(sqlite3_column_text(h, 1), sqlite3_column_bytes(h, 1))
                                          : QByteArrayView();
        std::fill(gelesen.begin(), gelesen.end(), false);
        for (Summenziel& ziel : ziele) {
            // The vehicle type compares exactly as written; an empty one counts in the summary only.
            if (!ziel.fahrzeugart.isEmpty() && (!mitArt || art != ziel.fahrzeugart))
                continue;
            double* summen = ziel.summen.data() + size_t(monat - 1) * ziel.spalten.size();
            for (size_t z = 0; z < ziel.spalten.size(); ++z) {
                if (ziel.spalten[z] < 0) {
                    if (ziel.spalten[z] == Eins)
                        summen[z] += 1;
                    continue;
                }
                const size_t spalte = size_t(ziel.spalten[z]);
                if (!gelesen[spalte]) {
                    zeile[spalte] = sqlite3_column_double(h, int(spalte) + 2);
                    gelesen[spalte] = true;
                }
                summen[z] += zeile[spalte];
            }
        }
    }
    for (Summenziel& ziel : ziele)
        for (int monat = 0; monat < Monate; ++monat)
            for (size_t z = 0; z < ziel.spalten.size(); ++z)
                ziel.ergebnis->werte[monat][int(z)] = int(qRound64(ziel.summen[size_t(monat) * ziel.spalten.size() + z]));
}

} // namespace

int Kategorieergebnis::Summe(int zeile) const
{
    int summe = 0;
    for (const QList<int>& monat : werte)
        summe += monat.at(zeile);
    return summe;
}

QList<int> Kategorieergebnis::Summen() const
{
    QList<int> summen;
    for (int zeile = 0; zeile < zeilentexte.size(); ++zeile)
        summen << Summe(zeile);
    return summen;
}

Maengelstatistik::Maengelstatistik(db::Database& datenbank)
    : Statistikjahr(Clock::heute().year()), m_datenbank(datenbank)
{
}

Kategorieergebnis Maengelstatistik::KategorieBerechnen(int kategorie) const
{
    return berechnen({kategorie}).first();
}

std::array<Kategorieergebnis, StatistikkategorieAnzahl> Maengelstatistik::AlleKategorienBerechnen() const
{
    QList<int> alle;
    for (int k = 0; k < StatistikkategorieAnzahl; ++k)
        alle << k;
    const QList<Kategorieergebnis> ergebnisse = berechnen(alle);
    std::array<Kategorieergebnis, StatistikkategorieAnzahl> feld;
    std::copy(ergebnisse.begin(), ergebnisse.end(), feld.begin());
    return feld;
}

QList<Kategorieergebnis> Maengelstatistik::berechnen(const QList<int>& kategorien) const
{
    const QStringList monate = monatstexte(m_datenbank);
    QList<Kategorieergebnis> ergebnisse;
    for (const int kategorie : kategorien) {
        Kategorieergebnis e;
        e.kategorie = kategorie;
        const Statistikkategorie& k = definition(e);
        e.text = k.text;
        for (const Statistikzeile& zeile : k.zeilen)
            e.zeilentexte << zeile.text;
        e.monatstexte = monate;
        e.werte = QList<QList<int>>(Monate, QList<int>(k.zeilen.size(), 0));
        ergebnisse << e;
    }
    summieren(m_datenbank, Statistikjahr, ergebnisse);
    return ergebnisse;
}
