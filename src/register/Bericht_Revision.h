#pragma once

#include "register/core/RevisionDruck.h"

#include "platform/report/DataSetPipeline.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

class QWidget;

// The report form of the two audit printouts: the answers of a chosen audit (template "Revision.rtm") or
// the open deviations of the newest audit ("Abweichung.rtm"). It hands the templates the pipelines
// "AURevision", "AURevisionAntworten" and "Variablen" with the field "Jahr".
class TReport_Revision
{
public:
    // Vorlage: the template's file.
    TReport_Revision(db::Database& AUDaten, const QString& Vorlage);

    void RevisionWaehlen(int ID);
    void SetAbweichung(bool Abweichung);

    // Prints through the print dialog. Nothing to print: the information "Es sind keine Daten für den
    // Druck vorhanden" and false. Throws report::ReportError.
    bool Drucken(QWidget* parent = nullptr);
    // Shows the print preview (which reports its own errors); false when there was nothing to show.
    bool Vorschau(const QString& Programmverzeichnis);

    report::Report& Bericht() { return m_bericht; }

private:
    bool datenVorhanden();

    RevisionDruck m_daten;
    report::DataSetPipeline Pipe_AURevision;
    report::DataSetPipeline Pipe_AURevisionAntworten;
    report::ValuesPipeline Variablen;
    report::Report m_bericht;
};
