#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace report {

class Document;
class Report;

// Asks for the printer through the print dialog when the report wants one; answers false when the
// user cancels. Without the dialog the printer stays as it is (the system's default printer).
bool choosePrinter(QPrinter& printer, const Document& document, QWidget* parent = nullptr);

// Prints a report whose template is loaded: lays it out, asks for the printer where the template
// wants it and prints. Answers false when there was nothing to print or the user cancelled.
// Throws ReportError.
bool printReport(const Report& report, QWidget* parent = nullptr);

// The information that a printout has no data: "Es sind keine Daten für den\r\nDruck vorhanden".
void showNoData();

} // namespace report
