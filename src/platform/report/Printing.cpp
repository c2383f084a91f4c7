/*
 * Takes a report from the choice in a dialog to the preview or the printer. For printing,
 * outputReport() loads the template, generates the document and hands it to printDocument(), which
 * has choosePrinter() ask for the printer and then runs a PrintJob with that one document.
 */
#include "platform/report/Printing.h"

#include "platform/core/Meldungen.h"
#include "platform/core/Presenter.h"
#include "platform/report/PrintJob.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/TFo_Vorschau.h"
#include "platform/ui/WaitCursor.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

namespace report {

bool choosePrinter(QPrinter& printer, const Document& document, QWidget* parent)
{
    if (!document.printDialog())
        return true;
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    // The dialog offers the document's own page numbers; PrintJob::print() later reads the chosen
    // range from the printer.
    dialog.setMinMax(1, document.pageCount());
    return ui::Presenter::current().exec(dialog) == QDialog::Accepted;
}

bool printReport(const Report& report, QWidget* parent)
{
    const auto document = report.generate();
    // An empty document has to be caught here, because PrintJob throws when it has no page to
    // paint.
    if (document->pageCount() == 0)
        return false;
    return printDocument(document, QFileInfo(report.templateFile()).completeBaseName(), parent);
}

bool printDocument(const std::shared_ptr<const Document>& document, const QString& name, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(name);
    if (!choosePrinter(printer, *document, parent))
        return false;
    PrintJob job;
    job.add(document);
    job.print(printer);
    return true;
}

void showNoData()
{
    MeldungAnzeigen(NoDataText, MeldungsArt::Information, Schaltflaeche::Ok);
}

void outputReport(Report& report, bool hasData, int choice, const QString& programDir, QWidget* parent,
                  NoDataBox noDataBox)
{
    const auto noData = [noDataBox] {
        MeldungAnzeigen(NoDataText, noDataBox == NoDataBox::Warning ? MeldungsArt::Warnung : MeldungsArt::Information,
                        Schaltflaeche::Ok);
    };
    if (!hasData) {
        noData();
        return;
    }
    if (choice == PrintChoice::Preview) {
        TFo_Vorschau::anzeigen(report, programDir);
        return;
    }
    if (choice != PrintChoice::Print)
        return;
    try {
        std::shared_ptr<const Document> document;
        {
            // The wait object lives only while loading and laying out. It is gone before a message
            // box or the print dialog opens, also when one of the two steps throws.
            const ui::WaitCursor wait;
            report.loadTemplate();
            document = report.generate();
        }
        if (document->pageCount() == 0)
            noData();
        else
            printDocument(document, QFileInfo(report.templateFile()).completeBaseName(), parent);
    } catch (const ReportError& error) {
        MeldungAnzeigen(error.message(), MeldungsArt::Fehler, Schaltflaeche::Ok);
    }
}

} // namespace report
