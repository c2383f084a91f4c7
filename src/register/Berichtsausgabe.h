#pragma once

#include <QString>

namespace db {
class DataSet;
}
namespace report {
class Report;
}

// What the print dialogs of the register answer: 1 print, 2 preview, 0 nothing.
namespace Druckergebnis {
enum : int { Abbrechen = 0, Drucken = 1, Vorschau = 2 };
}

// Prints or previews a report over its main data set, which it opens: without a row only the no-data
// information is shown. Errors of the template, the printer or the PDF file are shown.
void BerichtAusgeben(report::Report& bericht, db::DataSet& daten, int ergebnis, const QString& programmverzeichnis);
