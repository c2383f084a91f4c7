/*
 * Passes a report on to report::outputReport, together with whether there is data to print.
 */
#include "frame/Berichtsausgabe.h"

#include "platform/db/DataSet.h"
#include "platform/report/Printing.h"

void BerichtAusgeben(report::Report& bericht, db::DataSet& daten, int ergebnis, const QString& programmverzeichnis,
                     OhneDaten ohneDaten)
{
    // The data set must be open before IsEmpty can tell whether there are rows; it is not closed
    // again here.
    daten.Open();
    report::outputReport(bericht, !daten.IsEmpty(), ergebnis, programmverzeichnis, nullptr,
                         ohneDaten == OhneDaten::Warnung ? report::NoDataBox::Warning : report::NoDataBox::Information);
}

void BerichtAusgeben(report::Report& bericht, int ergebnis, const QString& programmverzeichnis)
{
    report::outputReport(bericht, true, ergebnis, programmverzeichnis);
}
