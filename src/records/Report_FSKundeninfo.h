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

    // Loads the template (throws report::ReportError) and opens the issue; without it the information "Es
    // sind keine Daten für den Druck vorhanden" and false.
    bool Vorbereiten(int ID);
    // Prints through the print dialog; false when cancelled. Throws report::ReportError.
    bool Drucken(QWidget* parent = nullptr);
    // Shows the print preview, which reports its own errors.
    bool Vorschau(const QString& Programmverzeichnis);

    report::Report& Bericht() { return m_bericht; }

private:
    FSKundeninfoDaten m_daten;
    report::DataSetPipeline Pipe_Daten;
    report::DataSetPipeline Pipe_Firma;
    report::Report m_bericht;
};
