/*
 * Computes the stock proofs from two grouped sums over the journal: the stock before 1 January
 * (bestaendeVor) and the movements of the year by month (bewegungen). Inspection stickers and
 * evidence seals go through jahresspalten, where a column is a year; adhesive seals and
 * particulate stickers go through spaltennachweis, where a column is a kind. Both hand their
 * monthly figures to fortschreiben, which adds up the year and carries the stock from month to
 * month. An Auswahl supplies the condition text and its bindings, and both must be applied to the
 * same query.
 */
#include "records/core/Bestandsnachweise.h"

#include "records/core/Journalauswahl.h"
#include "records/core/PlakettenArten.h"

#include "platform/db/Query.h"

#include <QDate>
#include <QHash>

namespace {

// The journal rows of the kinds, optionally only those whose `PlakettenJahr` lies in [von, bis].
struct Auswahl
{
    // In spaltennachweis the position in this list is also the column number.
    QStringList typen;
    std::optional<std::pair<int, int>> jahre{};

    QString bedingung() const
    {
        const QString art = TypBedingung(typen);
        return jahre ? art + QStringLiteral(" AND PlakettenJahr BETWEEN :von AND :bis") : art;
    }

    // Must follow the same test as bedingung: :von and :bis appear in the SQL only when a year
    // range is set.
    void binden(db::Query& q) const
    {
        TypenBinden(q, typen);
        if (jahre) {
            q.ParamByName(QStringLiteral("von")).SetValue(jahre->first);
            q.ParamByName(QStringLiteral("bis")).SetValue(jahre->second);
        }
    }
};

// The movements of a year grouped by `spalte` (`PlakettenJahr` or `Typ`) and month.
struct Bewegung
{
    // A year number or a kind code, depending on the grouping; jahresspalten reads it with toInt,
    // spaltennachweis with toString.
    QVariant schluessel;
    int monat = 0;
    int zugang = 0;
    int abgang = 0; // taken positive
};

// Splits by the sign of Anzahl: March rows of +50, -3 and -2 give zugang 50 and abgang 5. Months
// without rows produce no entry, so callers start from zeroed tables. `spalte` is pasted into the
// SQL as an expression and cannot be a bound value; callers pass fixed text. The '%m' survives arg
// because only a percent sign followed by a digit is a place marker.
QList<Bewegung> bewegungen(db::Database& db, const Auswahl& auswahl, const QString& spalte, int jahr)
{
    db::Query q(db, QStringLiteral("SELECT %1 AS Schluessel, CAST(strftime('%m', Datum) AS INTEGER) AS Monat, "
                                   "SUM(CASE WHEN Anzahl > 0 THEN Anzahl ELSE 0 END) AS Zugang, "
                                   "-SUM(CASE WHEN Anzahl < 0 THEN Anzahl ELSE 0 END) AS Abgang "
                                   "FROM AUPlaketten WHERE %2 AND Datum >= :anfang AND Datum < :ende "
                                   "GROUP BY 1, 2")
                        .arg(spalte, auswahl.bedingung()));
    auswahl.binden(q);
    JahrBinden(q, jahr);
    QList<Bewegung> liste;
    for (q.Open(); !q.Eof(); q.Next())
        liste.append({q.FieldByName(QStringLiteral("Schluessel")).Value(), q.FieldByName(QStringLiteral("Monat")).AsInteger(),
                      q.FieldByName(QStringLiteral("Zugang")).AsInteger(),
                      q.FieldByName(QStringLiteral("Abgang")).AsInteger()});
    return liste;
}

// The stock before a day, grouped by `spalte` (by its text, so that numbers and codes look alike).
QHash<QString, int> bestaendeVor(db::Database& db, const Auswahl& auswahl, const QString& spalte, const QDate& tag)
{
    // The comparison is strict, so rows dated on `tag` itself do not enter the opening stock.
    // Groups without earlier rows are missing from the hash, and value() then gives 0.
    db::Query q(db, QStringLiteral("SELECT %1 AS Schluessel, SUM(Anzahl) AS Summe FROM AUPlaketten "
                                   "WHERE %2 AND Datum < :tag GROUP BY 1")
                        .arg(spalte, auswahl.bedingung()));
    auswahl.binden(q);
    q.ParamByName(QStringLiteral("tag")).SetValue(tag);
    QHash<QString, int> summen;
    for (q.Open(); !q.Eof(); q.Next())
        summen.insert(q.FieldByName(QStringLiteral("Schluessel")).AsString(), q.FieldByName(QStringLiteral("Summe")).AsInteger());
    return summen;
}

// Guards the array index monat - 1; callers skip or blank a month that fails.
bool monatGueltig(int monat)
{
    return monat >= 1 && monat <= NachweisMonate;
}

// Year sums and the stock at the end of each month from the opening stock.
template <int Spalten>
void fortschreiben(const Monatswerte<Spalten>& zugang, const Monatswerte<Spalten>& abgang,
                   const std::array<int, Spalten>& anfang, Monatswerte<Spalten>& bestand, std::array<int, Spalten>& summeZu,
                   std::array<int, Spalten>& summeAb, std::array<int, Spalten>& ende)
{
    // With an opening stock of 10, January +5 -2 and February -4, bestand becomes 13 and then 9,
    // the sums reach 5 and 6, and ende is 9 if nothing follows. The sums are added to and never
    // reset here, so they must arrive as zeros.
    for (int i = 0; i < Spalten; ++i) {
        int stand = anfang[i];
        for (int m = 0; m < NachweisMonate; ++m) {
            summeZu[i] += zugang[m][i];
            summeAb[i] += abgang[m][i];
            stand += zugang[m][i] - abgang[m][i];
            bestand[m][i] = stand;
        }
        ende[i] = stand;
    }
}

// The proofs with one column per kind of item: the month rows with the running stock from the given start.
template <int Spalten>
Spaltennachweis<Spalten> spaltennachweis(db::Database& db, int jahr, const QStringList& typen, bool bestandMitAnfang)
{
    Spaltennachweis<Spalten> n;
    n.jahr = jahr;
    const Auswahl auswahl{typen};

    // A month missing from the table keeps an empty name; its figures are filled all the same.
    db::Query texte(db, QStringLiteral("SELECT Monat, Text FROM Monate"));
    for (texte.Open(); !texte.Eof(); texte.Next()) {
        const int monat = texte.FieldByName(QStringLiteral("Monat")).AsInteger();
        if (monatGueltig(monat))
            n.monate[monat - 1].text = texte.FieldByName(QStringLiteral("Text")).AsString();
    }

    const QHash<QString, int> vorher = bestaendeVor(db, auswahl, QStringLiteral("Typ"), QDate(jahr, 1, 1));
    // Reads typen[i] for each column, so the list needs at least `Spalten` entries in column
    // order.
    for (int i = 0; i < Spalten; ++i)
        n.anfangsbestand[i] = vorher.value(typen[i]);

    Monatswerte<Spalten> zugang{};
    Monatswerte<Spalten> abgang{};
    // Tells a month without rows from one whose sums are zero. A row of one kind marks the month
    // for all columns, so the other kinds then show 0 instead of staying empty.
    std::array<bool, NachweisMonate> bewegt{};
    for (const Bewegung& b : bewegungen(db, auswahl, QStringLiteral("IFNULL(Typ, '')"), jahr)) {
        // indexOf gives -1 for a kind outside the list, which must not be used as an index.
        const int spalte = int(typen.indexOf(b.schluessel.toString()));
        if (!monatGueltig(b.monat) || spalte < 0)
            continue;
        bewegt[b.monat - 1] = true;
        zugang[b.monat - 1][spalte] += b.zugang;
        abgang[b.monat - 1][spalte] += b.abgang;
    }

    Monatswerte<Spalten> bestand{};
    std::array<int, Spalten> start{};
    // Without the opening stock the months run from zero: with 20 pieces before the year and 5
    // received in January, January shows 5 while endbestand is 25.
    if (bestandMitAnfang)
        start = n.anfangsbestand;
    std::array<int, Spalten> ende{};
    fortschreiben<Spalten>(zugang, abgang, start, bestand, n.summeZugaenge, n.summeAbgaenge, ende);
    // Worked out from the opening stock and the sums, not taken from `ende`, which lacks the
    // opening stock when bestandMitAnfang is false.
    for (int i = 0; i < Spalten; ++i)
        n.endbestand[i] = n.anfangsbestand[i] + n.summeZugaenge[i] - n.summeAbgaenge[i];
    for (int m = 0; m < NachweisMonate; ++m) {
        for (int i = 0; i < Spalten; ++i) {
            if (bewegt[m]) {
                n.monate[m].zugang[i] = zugang[m][i];
                n.monate[m].abgang[i] = abgang[m][i];
            }
            n.monate[m].bestand[i] = bestand[m][i];
        }
    }
    return n;
}

// The proofs split by sticker or seal year: column i holds the year erstesJahr + i; the journal rows of the
// other years are left out.
template <int Spalten, typename Nachweis>
void jahresspalten(db::Database& db, const QString& typ, int jahr, int erstesJahr, int spalten, Nachweis& n)
{
    // `spalten` may be smaller than `Spalten`. The range then covers only the columns in use, and
    // the rest stay zero through fortschreiben.
    const Auswahl auswahl{{typ}, std::pair(erstesJahr, erstesJahr + spalten - 1)};
    const QHash<QString, int> vorher = bestaendeVor(db, auswahl, QStringLiteral("PlakettenJahr"), QDate(jahr, 1, 1));
    for (int i = 0; i < spalten; ++i)
        n.anfangsbestand[i] = vorher.value(QString::number(erstesJahr + i));
    for (const Bewegung& b : bewegungen(db, auswahl, QStringLiteral("PlakettenJahr"), jahr)) {
        if (!monatGueltig(b.monat))
            continue;
        // Needs no range check because the BETWEEN condition limits the years: from 2011 with
        // three columns only 2011 to 2013 arrive, giving 0 to 2. Widening that condition would let
        // the index leave the arrays.
        const int spalte = b.schluessel.toInt() - erstesJahr;
        n.zugang[b.monat - 1][spalte] += b.zugang;
        n.abgang[b.monat - 1][spalte] += b.abgang;
    }
    fortschreiben<Spalten>(n.zugang, n.abgang, n.anfangsbestand, n.bestand, n.summeZugaenge, n.summeAbgaenge,
                           n.endbestand);
}

} // namespace

QString MonatKurzname(int monat)
{
    static const char* const namen[] = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                                        "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    return monatGueltig(monat) ? QString::fromLatin1(namen[monat - 1]) : QString();
}

Plakettennachweis PlakettennachweisBerechnen(db::Database& db, int jahr)
{
    Plakettennachweis n;
    n.jahr = jahr;
    jahresspalten<Plakettennachweis::Spalten>(db, PlakettenTyp::Pruefplakette, jahr, jahr, Plakettennachweis::Spalten, n);
    return n;
}

QString Siegelnachweis::ziffer(int spalte) const
{
    // Checks against the columns in use, not MaxSpalten, so the unused entries holding year 0 get
    // no caption.
    return spalte >= 0 && spalte < spalten ? SiegeljahrText(siegeljahre[spalte]) : QString();
}

Siegelnachweis SiegelnachweisBerechnen(db::Database& db, int jahr)
{
    Siegelnachweis n;
    n.jahr = jahr;
    // Keeps years before the first seal year from getting a column. The report for 2008 shows 2010
    // alone, 2010 shows 2010 and 2011, and 2012 shows 2011 to 2013. The zeros are fillers that the
    // query never sees, since n.spalten limits its range.
    if (jahr < ErstesSiegeljahr) {
        n.spalten = 1;
        n.siegeljahre = {ErstesSiegeljahr, 0, 0};
    } else if (jahr == ErstesSiegeljahr) {
        n.spalten = 2;
        n.siegeljahre = {ErstesSiegeljahr, ErstesSiegeljahr + 1, 0};
    } else {
        n.spalten = 3;
        n.siegeljahre = {jahr - 1, jahr, jahr + 1};
    }
    jahresspalten<Siegelnachweis::MaxSpalten>(db, PlakettenTyp::NachweisSiegel, jahr, n.siegeljahre[0], n.spalten, n);
    return n;
}

KfzSiegelnachweis KfzSiegelnachweisBerechnen(db::Database& db, int jahr)
{
    return spaltennachweis<1>(db, jahr, {PlakettenTyp::KfzSiegel}, true);
}

Feinstaubnachweis FeinstaubnachweisBerechnen(db::Database& db, int jahr)
{
    return spaltennachweis<3>(
        db, jahr, {PlakettenTyp::FeinstaubRot, PlakettenTyp::FeinstaubGelb, PlakettenTyp::FeinstaubGruen}, false);
}
