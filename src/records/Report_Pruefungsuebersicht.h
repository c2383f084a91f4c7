#pragma once

#include "records/core/Pruefungszeitraum.h"

#include "platform/db/Query.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

class QWidget;

// The inspection overview of a period ("Reports/Prüfungsübersicht.rtm"): one line per inspection in the
// chosen order. The template reads the records from "Pipe_Pruefungen" (the fields of AUPruefung with
// "Plakette" and "Ergebnis") and the period from "Variablen" (StartJahr, StartMonat, EndeJahr, EndeMonat).
class TBericht_Pruefungsuebersicht
{
public:
    TBericht_Pruefungsuebersicht(db::Database& AUDaten, const QString& programmverzeichnis);

    // Sets the period and the order (a text of "Sortierung:") of the records.
    void ZeitraumSetzen(const Pruefungszeitraum& zeitraum, const QString& sortierung);

    // 1 prints through the print dialog, 2 previews. Without records only the no-data information is shown.
    void Ausgeben(int ergebnis, QWidget* parent = nullptr);

    db::Query Q;
    report::DataSetPipeline Pipe_Pruefungen;
    report::ValuesPipeline Variablen;
    report::Report ppReport1;

private:
    QString m_programmverzeichnis;
};
