/*
 * Runs the print dialog and passes its result on to one of two reports as the choice between
 * printing and previewing. Any other result ends the call before a report is built.
 */
#include "records/Pruefnachweisdruck.h"

#include "records/Frm_Drucken_Periode_Pruefnachweisblaetter.h"
#include "records/Report_Pruefnachweiblaetter.h"
#include "records/Report_Pruefungsuebersicht.h"

#include "platform/core/Presenter.h"
#include "platform/report/Printing.h"

#include <QCoreApplication>

void PruefnachweiseDrucken(db::Database& AUDaten, const QString& programmverzeichnis, QWidget* blatt)
{
    TFo_Drucken_Periode_Pruefnachweisblaetter dialog(blatt);
    const int ergebnis = ui::Presenter::current().exec(dialog);
    if (ergebnis != report::PrintChoice::Print && ergebnis != report::PrintChoice::Preview)
        return;
    // The closed dialog leaves the screen before the records are read.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (dialog.Pruefnachweisblaetter()) {
        TBericht_Pruefnachweiblaetter bericht(AUDaten, programmverzeichnis);
        bericht.ZeitraumSetzen(dialog.Zeitraum());
        bericht.Ausgeben(ergebnis, blatt);
    } else {
        TBericht_Pruefungsuebersicht bericht(AUDaten, programmverzeichnis);
        // The period has to be set before the output, since setting it opens the report's query.
        // Only this report takes a sort order.
        bericht.ZeitraumSetzen(dialog.Zeitraum(), dialog.Sortierung());
        bericht.Ausgeben(ergebnis, blatt);
    }
}
