/*
 * Feeds the yearly sticker proof to its template. SetBerichtsjahr computes Nachweis and copies the
 * totals into Variablen, while the callbacks of Ziffern and Daten read Nachweis directly whenever
 * the report asks for a field. It therefore has to run before Ausgeben. Daten has no month of its
 * own: it takes the row from the current record of Monate.
 */
#include "records/Bericht_Plakettennachweis.h"

#include "records/Nachweisfelder.h"

#include "frame/Berichtsausgabe.h"
#include "platform/core/Clock.h"

TReport_Plakettennachweis::TReport_Plakettennachweis(db::Database& AUDaten, const QString& programmverzeichnis)
    : Monate(QStringLiteral("Monate"),
             {QStringLiteral("Monat"), QStringLiteral("iMonat"), QStringLiteral("AktuellesJahr"),
              QStringLiteral("AktuellerMonat")},
             NachweisMonate,
             [](int monat, const QString& feld) -> QVariant {
                 // Record numbers start at 0 and months at 1, so record 0 is January.
                 if (feld == QLatin1String("Monat"))
                     return MonatKurzname(monat + 1);
                 if (feld == QLatin1String("iMonat"))
                     return monat + 1;
                 // Both values come from today's date, not from the year of the report.
                 return feld == QLatin1String("AktuellesJahr") ? Clock::heute().year() : Clock::heute().month();
             })
    , Ziffern(QStringLiteral("Ziffern"), {QStringLiteral("Ziffer")}, Plakettennachweis::Spalten,
              [this](int spalte, const QString&) -> QVariant { return Nachweis.ziffer(spalte); })
    , Daten(QStringLiteral("Daten"),
            {QStringLiteral("Zugang"), QStringLiteral("Abgang"), QStringLiteral("Bestand"), QStringLiteral("RecNO")},
            Plakettennachweis::Spalten,
            [this](int spalte, const QString& feld) -> QVariant {
                // Keeps the index inside the twelve month rows: a record number of 12 would read
                // row 11, December.
                const int monat = std::min(Monate.recordNo(), NachweisMonate - 1);
                if (feld == QLatin1String("Zugang"))
                    return Nachweis.zugang[monat][spalte];
                if (feld == QLatin1String("Abgang"))
                    return Nachweis.abgang[monat][spalte];
                // "RecNO" is the zero-based column, 0 to 3.
                return feld == QLatin1String("Bestand") ? Nachweis.bestand[monat][spalte] : spalte;
            })
    , Variablen(QStringLiteral("Variablen"))
    , ppReport1(report::templatePath(programmverzeichnis, QStringLiteral("Plakettennachweis.rtm")))
    , m_daten(AUDaten)
    , m_programmverzeichnis(programmverzeichnis)
{
    for (report::Pipeline* pipeline : std::initializer_list<report::Pipeline*>{&Monate, &Ziffern, &Daten, &Variablen})
        ppReport1.addPipeline(*pipeline);
}

void TReport_Plakettennachweis::SetBerichtsjahr(int jahr)
{
    // Has to come first, since the totals below are taken from the new result.
    Nachweis = PlakettennachweisBerechnen(m_daten, jahr);
    const int spalten = Plakettennachweis::Spalten;
    Variablen.setValue(QStringLiteral("Jahr"), jahr);
    Spaltenwerte(Variablen, QStringLiteral("Anfangsbestand"), Nachweis.anfangsbestand, spalten);
    Spaltenwerte(Variablen, QStringLiteral("Endbestand"), Nachweis.endbestand, spalten);
    Spaltenwerte(Variablen, QStringLiteral("SummeZugaenge"), Nachweis.summeZugaenge, spalten);
    Spaltenwerte(Variablen, QStringLiteral("SummeAbgaenge"), Nachweis.summeAbgaenge, spalten);
}

void TReport_Plakettennachweis::Ausgeben(int ergebnis)
{
    BerichtAusgeben(ppReport1, ergebnis, m_programmverzeichnis);
}
