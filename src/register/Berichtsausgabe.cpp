/*
 * Opens the main data set, stops with a message if it is empty, and otherwise prints or previews
 * the report according to the dialog's result.
 */
#include "register/Berichtsausgabe.h"

#include "platform/core/Meldungen.h"
#include "platform/db/DataSet.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/TFo_Vorschau.h"

void BerichtAusgeben(report::Report& bericht, db::DataSet& daten, int ergebnis, const QString& programmverzeichnis)
{
    daten.Open();
    if (daten.IsEmpty()) {
        MeldungAnzeigen(QStringLiteral("Es sind keine Daten für den\r\nDruck vorhanden"), MeldungsArt::Information,
                        Schaltflaeche::Ok);
        return;
    }
    // Any other result, such as 0, produces no output, though the data set has been opened by
    // then.
    if (ergebnis == Druckergebnis::Drucken) {
        bericht.loadTemplate();
        report::printReport(bericht);
    } else if (ergebnis == Druckergebnis::Vorschau) {
        TFo_Vorschau::anzeigen(bericht, programmverzeichnis);
    }
}
