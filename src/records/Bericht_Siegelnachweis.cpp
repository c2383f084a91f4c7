/*
 * Feeds the yearly proof of evidence seals, whose number of columns depends on the year, to a
 * template with fixed fields. SetBerichtsjahr computes Nachweis and fills Variablen; the callbacks
 * read Nachweis when the report asks, so the year must be set before Ausgeben. Totals pass through
 * summe(), which decides between a number, an empty value and 0, both for Monate and for
 * Variablen. Daten follows the current record of Monate.
 */
#include "records/Bericht_Siegelnachweis.h"

#include "records/Nachweisfelder.h"

#include "frame/Berichtsausgabe.h"

namespace {

// One more than Siegelnachweis::MaxSpalten, because the fields are numbered 1 to 4 while a year
// has at most three seal columns.
constexpr int Summenspalten = 4;

QStringList monatsfelder()
{
    // Gives 18 fields: the two month fields and four numbered ones for each of the four names.
    QStringList felder{QStringLiteral("Monat"), QStringLiteral("iMonat")};
    for (const char* name : {"Zugang", "Abgang", "Bestand", "Anfangsbestand"})
        felder << NummerierteFelder(QLatin1String(name), Summenspalten);
    return felder;
}

// A column total of the proof: empty for a seal-year column the year does not have, 0 for the fourth.
QVariant summe(const Siegelnachweis& n, const std::array<int, Siegelnachweis::MaxSpalten>& werte, int spalte)
{
    // Must precede the access below, as the array has no element for the fourth column.
    if (spalte >= Siegelnachweis::MaxSpalten)
        return 0;
    // With two columns in the year, index 1 gives its total and index 2 an empty value. A negative
    // index is empty too.
    return spalte >= 0 && spalte < n.spalten ? QVariant(werte[spalte]) : QVariant();
}

void summenSetzen(report::ValuesPipeline& p, const QString& name, const Siegelnachweis& n,
                  const std::array<int, Siegelnachweis::MaxSpalten>& werte)
{
    // Index 0 becomes the field ending 1, for example "Endbestand1".
    for (int i = 0; i < Summenspalten; ++i)
        p.setValue(name + QString::number(i + 1), summe(n, werte, i));
}

} // namespace

TReport_Siegelnachweis::TReport_Siegelnachweis(db::Database& AUDaten, const QString& programmverzeichnis)
    : Monate(QStringLiteral("Monate"), monatsfelder(), NachweisMonate,
             [this](int monat, const QString& feld) -> QVariant {
                 if (feld == QLatin1String("Monat"))
                     return MonatKurzname(monat + 1);
                 if (feld == QLatin1String("iMonat"))
                     return monat + 1;
                 // A negative result means that the field is not a column of this name, and the
                 // next name is tried.
                 if (const int i = Feldspalte(feld, QStringLiteral("Zugang")); i >= 0)
                     return summe(Nachweis, Nachweis.summeZugaenge, i);
                 if (const int i = Feldspalte(feld, QStringLiteral("Abgang")); i >= 0)
                     return summe(Nachweis, Nachweis.summeAbgaenge, i);
                 if (const int i = Feldspalte(feld, QStringLiteral("Bestand")); i >= 0)
                     return summe(Nachweis, Nachweis.endbestand, i);
                 // Needs no test of its own, since summe() answers a negative column with an empty
                 // value.
                 return summe(Nachweis, Nachweis.anfangsbestand, Feldspalte(feld, QStringLiteral("Anfangsbestand")));
             })
    , Daten(QStringLiteral("Daten"), {QStringLiteral("Zugang"), QStringLiteral("Abgang"), QStringLiteral("Bestand")},
            Siegelnachweis::MaxSpalten,
            [this](int spalte, const QString& feld) -> QVariant {
                // Limits the row to the last month, so that a record number of 12 still reads
                // index 11.
                const int monat = std::min(Monate.recordNo(), NachweisMonate - 1);
                // The pipeline has three records in every year; those beyond the year's columns
                // stay empty instead of showing 0.
                if (spalte >= Nachweis.spalten)
                    return {};
                if (feld == QLatin1String("Zugang"))
                    return Nachweis.zugang[monat][spalte];
                if (feld == QLatin1String("Abgang"))
                    return Nachweis.abgang[monat][spalte];
                return Nachweis.bestand[monat][spalte];
            })
    , Ziffern(QStringLiteral("Ziffern"), {QStringLiteral("Ziffer")}, Siegelnachweis::MaxSpalten,
              [this](int spalte, const QString&) -> QVariant { return Nachweis.ziffer(spalte); })
    , Variablen(QStringLiteral("Variablen"))
    , ppReport1(report::templatePath(programmverzeichnis, QStringLiteral("Siegelnachweis.rtm")))
    , m_daten(AUDaten)
    , m_programmverzeichnis(programmverzeichnis)
{
    for (report::Pipeline* pipeline : std::initializer_list<report::Pipeline*>{&Monate, &Daten, &Ziffern, &Variablen})
        ppReport1.addPipeline(*pipeline);
}

void TReport_Siegelnachweis::SetBerichtsjahr(int jahr)
{
    // Replaces the whole result before the totals are copied from it, the column count included,
    // on which summe() depends.
    Nachweis = SiegelnachweisBerechnen(m_daten, jahr);
    Variablen.setValue(QStringLiteral("Jahr"), jahr);
    Variablen.setValue(QStringLiteral("Spalten"), Nachweis.spalten);
    summenSetzen(Variablen, QStringLiteral("Anfangsbestand"), Nachweis, Nachweis.anfangsbestand);
    summenSetzen(Variablen, QStringLiteral("Endbestand"), Nachweis, Nachweis.endbestand);
    summenSetzen(Variablen, QStringLiteral("SummeZugaenge"), Nachweis, Nachweis.summeZugaenge);
    summenSetzen(Variablen, QStringLiteral("SummeAbgaenge"), Nachweis, Nachweis.summeAbgaenge);
}

void TReport_Siegelnachweis::Ausgeben(int ergebnis)
{
    BerichtAusgeben(ppReport1, ergebnis, m_programmverzeichnis);
}
