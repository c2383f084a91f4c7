#pragma once

#include "platform/report/Printing.h"

#include <QString>

namespace db {
class DataSet;
}

// What the print dialogs answer: 1 print, 2 preview, 0 nothing.
namespace Druckergebnis {
enum : int {
    Abbrechen = report::PrintChoice::Cancel,
    Drucken = report::PrintChoice::Print,
    Vorschau = report::PrintChoice::Preview
};
}

// How a printout says that it has no data: the information box, or the same text as a warning.
enum class OhneDaten { Information, Warnung };

// Prints or previews a report over its main data set, which it opens: without a row only the no-data box is
// shown. Errors of the template, the printer or the PDF file are shown.
void BerichtAusgeben(report::Report& bericht, db::DataSet& daten, int ergebnis, const QString& programmverzeichnis,
                     OhneDaten ohneDaten = OhneDaten::Information);
// The same for a report that prints whatever its data (its figures are zeros without rows).
void BerichtAusgeben(report::Report& bericht, int ergebnis, const QString& programmverzeichnis);
