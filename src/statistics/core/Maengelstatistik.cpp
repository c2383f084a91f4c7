#include "statistics/core/Maengelstatistik.h"

#include "statistics/core/Statistikkategorien.h"

#include "platform/core/Clock.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"

namespace {

constexpr int Monate = 12;

QString ausdruck(const Statistikzeile& zeile)
{
    switch (zeile.wert) {
    case Zeilenwert::KeinMangel: return QStringLiteral("SUM(KeinMangel)");
    case Zeilenwert::Mangelspalte: return QStringLiteral("SUM(%1)").arg(db::quoteIdentifier(zeile.spalte));
    case Zeilenwert::Sichtpruefung: return QStringLiteral("SUM(MangelSicht IS NOT 1)");
    case Zeilenwert::Anzahl: return QStringLiteral("COUNT(*)");
    case Zeilenwert::Bestanden: return QStringLiteral("SUM(PruefungBestanden)");
    case Zeilenwert::NichtBestanden: return QStringLiteral("SUM(PruefungBestanden = 0)");
    case Zeilenwert::SiegelVerklebtAb2010:
        return QStringLiteral("SUM(CASE WHEN PruefungJahr >= 2010 THEN PlaketteZugeteilt END)");
    case Zeilenwert::SiegelVerklebt: return QStringLiteral("SUM(PlaketteZugeteilt)");
    case Zeilenwert::SiegelVerklebtGesamt:
        return QStringLiteral("SUM(CASE WHEN substr(FahrzeugArt, 1, 8) = 'Kraftrad' "
                              "OR PruefungDatum >= '2010-01-01' THEN PlaketteZugeteilt END)");
    case Zeilenwert::SiegelNichtVerklebt: return QStringLiteral("SUM(PlaketteZugeteilt <> 1)");
    }
    return {};
}

// Every month of Monate, joined with the sums of the year's inspections of that month, so that a month
// without inspections still gives its row (of zeros). The table is read in its own order: a year's
// inspections are a large share of it, and fetching them through an index costs a page look-up per row,
// many times the cost of one pass.
QString abfrage(const Statistikkategorie& kategorie)
{
    QStringList summen;
    QStringList werte;
    for (int i = 0; i < kategorie.zeilen.size(); ++i) {
        summen << QStringLiteral("%1 AS w%2").arg(ausdruck(kategorie.zeilen.at(i))).arg(i);
        werte << QStringLiteral("COALESCE(s.w%1, 0)").arg(i);
    }
    return QStringLiteral("SELECT m.Monat, m.Text, %1 FROM Monate m LEFT JOIN ("
                          "SELECT PruefungMonat, %2 FROM AUPruefung NOT INDEXED "
                          "WHERE %3PruefungJahr = :Jahr AND PruefungGeloescht IS NOT 1 "
                          "GROUP BY PruefungMonat) s ON s.PruefungMonat = m.Monat ORDER BY m.Monat")
        .arg(werte.join(QStringLiteral(", ")), summen.join(QStringLiteral(", ")),
             kategorie.nachFahrzeugart ? QStringLiteral("FahrzeugArt = :Fahrzeugart AND ") : QString());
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
    const Statistikkategorie& k = Statistikkategorien().at(size_t(kategorie));
    Kategorieergebnis ergebnis;
    ergebnis.kategorie = kategorie;
    ergebnis.text = k.text;
    for (const Statistikzeile& zeile : k.zeilen)
        ergebnis.zeilentexte << zeile.text;

    db::Query q(m_datenbank, abfrage(k));
    if (k.nachFahrzeugart)
        q.ParamByName(QStringLiteral("Fahrzeugart")).SetAsString(k.text);
    q.ParamByName(QStringLiteral("Jahr")).SetAsInteger(Statistikjahr);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.Fields(0).AsInteger() != ergebnis.werte.size() + 1)
            break;
        ergebnis.monatstexte << q.Fields(1).AsString();
        QList<int> monat;
        for (int zeile = 0; zeile < k.zeilen.size(); ++zeile)
            monat << q.Fields(2 + zeile).AsInteger();
        ergebnis.werte << monat;
    }
    if (ergebnis.werte.size() != Monate || q.RecordCount() != Monate)
        throw db::Error(QStringLiteral("Die Tabelle Monate muss genau die zwölf Monate enthalten."));
    return ergebnis;
}
