#pragma once

#include "records/core/Bestandsnachweise.h"

#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

namespace db {
class Database;
}

// The stock proof of inspection stickers of a calendar year ("Reports/Plakettennachweis.rtm"): per month the
// intake, issue and stock of the sticker years J..J+3. Pipelines "Monate" (12: "Monat", "iMonat",
// "AktuellesJahr", "AktuellerMonat"), "Ziffern" (4: "Ziffer", the two-digit sticker year), "Daten" (4, the
// columns of the current month: "Zugang", "Abgang", "Bestand", "RecNO") and "Variablen" ("Jahr", and per
// column "Anfangsbestand", "Endbestand", "SummeZugaenge", "SummeAbgaenge" 1..4).
class TReport_Plakettennachweis
{
public:
    TReport_Plakettennachweis(db::Database& AUDaten, const QString& programmverzeichnis);

    // Stores the year and computes the proof. Throws db::Error.
    void SetBerichtsjahr(int jahr);
    // 1 prints, 2 previews.
    void Ausgeben(int ergebnis);

    Plakettennachweis Nachweis;
    report::CallbackPipeline Monate;
    report::CallbackPipeline Ziffern;
    report::CallbackPipeline Daten;
    report::ValuesPipeline Variablen;
    report::Report ppReport1;

private:
    db::Database& m_daten;
    QString m_programmverzeichnis;
};
