#include "register/Berichtsausgabe.h"

#include "platform/db/DataSet.h"
#include "platform/report/Printing.h"

void BerichtAusgeben(report::Report& bericht, db::DataSet& daten, int ergebnis, const QString& programmverzeichnis)
{
    daten.Open();
    report::outputReport(bericht, !daten.IsEmpty(), ergebnis, programmverzeichnis);
}
