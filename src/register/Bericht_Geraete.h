#pragma once

#include "platform/db/Query.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

// The equipment list ("Reports/Geraete.rtm"): the devices of one kind or of all, in the chosen order, with
// their kind's name. Pipelines "Daten" (the devices, with "art") and "Variablen" ("AUNummer").
class TReport_Geraete
{
public:
    // art: a kind's name or "(alle)"; sortierung: a choice of the print dialog's sort box.
    TReport_Geraete(db::Database& AUDaten, const QString& programmverzeichnis, const QString& art,
                    const QString& sortierung);

    // 1 prints, 2 previews.
    void Ausgeben(int ergebnis);

    db::Query Q;
    report::DataSetPipeline Daten;
    report::ValuesPipeline Variablen;
    report::Report ppReport1;

private:
    QString m_programmverzeichnis;
};
