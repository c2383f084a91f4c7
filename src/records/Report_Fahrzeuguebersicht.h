#pragma once

#include "frame/Berichtsausgabe.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

// The vehicles with more than one inspection record of a seal year ("Reports/Fahrzeugübersicht.rtm"): the
// vehicles through the pipeline "Gruppen" ("PlaketteJahr", "FahrzeugIdentNr", "anz"), the records of the
// current vehicle through "Daten" (all columns of AUPruefung, oldest first), and "Variablen" ("Siegeljahr",
// also as "Jahr").
class TBericht_Fahrzeuguebersicht
{
public:
    TBericht_Fahrzeuguebersicht(db::Database& AUDaten, const QString& programmverzeichnis);

    // The seal year; sets the vehicles' query anew.
    void SetSiegeljahr(int siegeljahr);
    // 1 prints, 2 previews; without such vehicles only the no-data box.
    void Ausgeben(int ergebnis);

    db::Query Q_Gruppen;
    db::DataSource DS_Gruppen;
    db::Query Q_Daten;
    report::DataSetPipeline Gruppen;
    report::DataSetPipeline Daten;
    report::ValuesPipeline Variablen;
    report::Report ppReport1;

private:
    QString m_programmverzeichnis;
};
