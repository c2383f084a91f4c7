#pragma once

#include "statistics/core/Begleitausdruckdaten.h"

#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

#include <memory>
#include <vector>

class QWidget;

// The accompanying printout of a statistics sent by post: the yearly totals that the export hands over,
// through one pipeline per vehicle type and "Variablen", laid out by MaengelstatistikBegleitausdruck.rtm.
class TFo_Report_MaengelstatistikBegleitausdruck
{
public:
    TFo_Report_MaengelstatistikBegleitausdruck();
    ~TFo_Report_MaengelstatistikBegleitausdruck();
    TFo_Report_MaengelstatistikBegleitausdruck(const TFo_Report_MaengelstatistikBegleitausdruck&) = delete;
    TFo_Report_MaengelstatistikBegleitausdruck& operator=(const TFo_Report_MaengelstatistikBegleitausdruck&) = delete;

    // Loads the template and prints it on the printer the user chooses; in designer mode it shows the
    // preview instead. Throws report::ReportError when the template cannot be read or printed.
    void Drucken(const QString& programmverzeichnis, bool designerAktiv, QWidget* besitzer);

    Begleitausdruckdaten Daten;
    report::Report ppReport1;

private:
    std::vector<std::unique_ptr<report::CallbackPipeline>> m_pipelines;
};
