#pragma once

#include "statistics/StatistikExport.h"
#include "statistics/core/Statistikversand.h"

class QWidget;
class TDM;

// What the statistics export and the sending dialogs ask of the main program, answered by its data module:
// the exclusive-use test, the folder check, the full data backup, the Codes memo and the accompanying
// printout (printed, or shown in the preview in designer mode).
StatistikExportDienste StatistikExportDiensteErstellen(TDM& dm, QWidget* besitzer);

// The export's order for what a sending dialog asks; it always asks before replacing an archive.
StatistikExportAuftrag ExportauftragFuer(const Versandexport& export_, QWidget* besitzer);

// The sending dialogs' services: the exclusive-use test, the export with the services above, and the
// dialog's own display.
Versanddienste VersanddiensteErstellen(TDM& dm, QWidget* besitzer, std::function<void()> anzeigen);
