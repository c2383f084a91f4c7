#pragma once

#include "records/core/FeinstaubDruck.h"

#include "platform/report/DataSetPipeline.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

class QWidget;

// The overview of the particulate-sticker issues of a period (template "FsAusgabe.rtm"): the pipelines
// "Daten" (the undeleted issues of the period in the chosen order) and "Variablen" ("StartJahr",
// "StartMonat", "EndeJahr", "EndeMonat").
class TBericht_PruefungsuebersichtFeinstaubplaketten
{
public:
    TBericht_PruefungsuebersichtFeinstaubplaketten(db::Database& AUDaten, const QString& Vorlage,
                                                   const Ausgabezeitraum& Zeitraum, const QString& Sortierung);

    // Prints (report::PrintChoice::Print) or previews (PrintChoice::Preview) the issues; without any the
    // information "Es sind keine Daten für den Druck vorhanden". Errors of the template and the printer are
    // shown.
    void Ausgeben(int Ergebnis, const QString& Programmverzeichnis, QWidget* parent = nullptr);

    report::Report& Bericht() { return m_bericht; }

private:
    FsAusgabeDaten m_daten;
    Ausgabezeitraum m_zeitraum;
    QString m_sortierung;
    report::DataSetPipeline Pipe_Daten;
    report::ValuesPipeline Variablen;
    report::Report m_bericht;
};
