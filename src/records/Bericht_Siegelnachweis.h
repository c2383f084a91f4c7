#pragma once

#include "records/core/Bestandsnachweise.h"

#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

namespace db {
class Database;
}

// The stock proof of evidence seals of a calendar year ("Reports/Siegelnachweis.rtm"), one column per seal
// year ("Spalten": 1 before 2010, 2 in 2010, 3 after it). Pipelines "Monate" (12: "Monat", "iMonat" and the
// column totals "Zugang", "Abgang", "Bestand", "Anfangsbestand" 1..4), "Daten" (3, the columns of the
// current month: "Zugang", "Abgang", "Bestand"; empty beyond the columns), "Ziffern" (3: "Ziffer", the
// caption) and "Variablen" ("Jahr", "Spalten", and per column "Anfangsbestand", "Endbestand",
// "SummeZugaenge", "SummeAbgaenge" 1..4). A total of a column the year does not have is empty, column 4 0.
class TReport_Siegelnachweis
{
public:
    TReport_Siegelnachweis(db::Database& AUDaten, const QString& programmverzeichnis);

    // Stores the year and computes the proof. Throws db::Error.
    void SetBerichtsjahr(int jahr);
    // 1 prints, 2 previews.
    void Ausgeben(int ergebnis);

    Siegelnachweis Nachweis;
    report::CallbackPipeline Monate;
    report::CallbackPipeline Daten;
    report::CallbackPipeline Ziffern;
    report::ValuesPipeline Variablen;
    report::Report ppReport1;

private:
    db::Database& m_daten;
    QString m_programmverzeichnis;
};
