#pragma once

#include "records/core/FeinstaubDruck.h"

#include "platform/report/DataSetPipeline.h"
#include "platform/report/Report.h"

class QWidget;

// The customer information of one particulate-sticker issue (template "FsKundeninfo.rtm"): the pipelines
// "Daten" (the row of Feinstaub, deleted ones included) and "Firma" (the company record).
class TBericht_FSKundeninfo
{
public:
    // Vorlage: the template's file.
    TBericht_FSKundeninfo(db::Database& AUDaten, const QString& Vorlage);

    // Prints (report::PrintChoice::Print) or previews (PrintChoice::Preview) the issue with that ID; without
    // it the information "Es sind keine Daten für den Druck vorhanden". Errors of the template and the printer
    // are shown.
    void Ausgeben(int ID, int Ergebnis, const QString& Programmverzeichnis, QWidget* parent = nullptr);

    report::Report& Bericht() { return m_bericht; }

private:
    FSKundeninfoDaten m_daten;
    report::DataSetPipeline Pipe_Daten;
    report::DataSetPipeline Pipe_Firma;
    report::Report m_bericht;
};
