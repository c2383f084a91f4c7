#include "platform/report/Printing.h"

#include "platform/core/Meldungen.h"
#include "platform/core/Presenter.h"
#include "platform/report/PrintJob.h"
#include "platform/report/Report.h"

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
    dialog.setMinMax(1, document.pageCount());
    return ui::Presenter::current().exec(dialog) == QDialog::Accepted;
}

bool printReport(const Report& report, QWidget* parent)
{
    const auto document = report.generate();
    if (document->pageCount() == 0)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QFileInfo(report.templateFile()).completeBaseName());
    if (!choosePrinter(printer, *document, parent))
        return false;
    PrintJob job;
    job.add(document);
    job.print(printer);
    return true;
}

void showNoData()
{
    MeldungAnzeigen(QStringLiteral("Es sind keine Daten für den\r\nDruck vorhanden"), MeldungsArt::Information,
                    Schaltflaeche::Ok);
}

} // namespace report
