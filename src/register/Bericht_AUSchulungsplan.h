#pragma once

#include "register/core/Schulungsplan.h"

#include "platform/db/Query.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

// The training plan of a year ("Reports/Schulungsplan.rtm") or the personnel list
// ("Reports/personaldaten.rtm"). Pipelines "ppDBPipeline1" (the persons), "Variablen" ("Jahr"), "KWs" (the
// weeks 0 to 53, field "KW") and "Schulungen" (the marks of the current person per week: "Vorgeschrieben",
// "Geplant", "Erfolgt").
class TReport_AUSchulungsplan
{
public:
    TReport_AUSchulungsplan(db::Database& AUDaten, const QString& programmverzeichnis, const QString& vorlage, int jahr);

    // 1 prints, 2 previews.
    void Ausgeben(int ergebnis);

    db::Query Q;
    report::DataSetPipeline ppDBPipeline1;
    report::ValuesPipeline Variablen;
    report::CallbackPipeline KWs;
    report::CallbackPipeline Schulungen;
    report::Report ppReport1;

private:
    QString m_programmverzeichnis;
    int m_jahr;
    // The weeks of the person they were worked out for (the pipeline asks for them week by week).
    int m_wochenPerson = -1;
    Schulungswochen m_wochen;
};
