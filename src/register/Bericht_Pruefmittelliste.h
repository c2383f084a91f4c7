#pragma once

#include "register/core/Pruefmittelliste.h"

#include "platform/db/Query.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

// The equipment plan of a year ("Reports/Pruefmittelliste.rtm"): every device with its year grid of planned
// and done maintenance and calibration. Pipelines "Daten" (the devices), "Monate" (the twelve month
// captions), "Gitter" (the 48 cells of the current device, field "Kreuz") and "Variablen" ("AUNummer",
// "Jahr").
class TReport_Pruefmittelliste
{
public:
    TReport_Pruefmittelliste(db::Database& AUDaten, const QString& programmverzeichnis, int jahr);

    // 1 prints, 2 previews.
    void Ausgeben(int ergebnis);

    db::Query Q;
    report::DataSetPipeline Daten;
    report::CallbackPipeline Monate;
    report::CallbackPipeline Gitter;
    report::ValuesPipeline Variablen;
    report::Report ppReport1;

private:
    QString m_programmverzeichnis;
    int m_jahr;
    // The grid of the device it was worked out for (the pipeline asks for it cell by cell).
    int m_gitterGeraet = -1;
    Pruefmittelgitter m_gitter{};
};
