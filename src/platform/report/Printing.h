#pragma once

#include <QString>

#include <memory>

class QPrinter;
class QWidget;

namespace report {

class Document;
class Report;

// What a print dialog answers: print, preview or nothing.
namespace PrintChoice {
enum : int { Cancel = 0, Print = 1, Preview = 2 };
}

// Asks for the printer through the print dialog when the report wants one; answers false when the
// user cancels. Without the dialog the printer stays as it is (the system's default printer).
bool choosePrinter(QPrinter& printer, const Document& document, QWidget* parent = nullptr);

// Prints a report whose template is loaded: lays it out, asks for the printer where the template
// wants it and prints. Answers false when there was nothing to print or the user cancelled.
// Throws ReportError.
bool printReport(const Report& report, QWidget* parent = nullptr);
// Prints generated pages under the document name, asking for the printer where the template wants it.
// Answers false when the user cancelled. Throws ReportError.
bool printDocument(const std::shared_ptr<const Document>& document, const QString& name, QWidget* parent = nullptr);

// Which box says that a printout has no data.
enum class NoDataBox { Information, Warning };

// What a print dialog's choice leads to: the report printed (PrintChoice::Print) or previewed
// (PrintChoice::Preview), its template loaded anew. Without data, or when the template lays out no page,
// only the no-data information is shown. Errors of the template and the printer are shown in an error box.
void outputReport(Report& report, bool hasData, int choice, const QString& programDir, QWidget* parent = nullptr,
                  NoDataBox noDataBox = NoDataBox::Information);

// The information that a printout has no data: "Es sind keine Daten für den\r\nDruck vorhanden".
void showNoData();

} // namespace report
