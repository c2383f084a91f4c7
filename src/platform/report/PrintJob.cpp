/*
 * Strings the pages of several documents together into one run on a paged device, either a PDF
 * writer or a printer. Both ways go through paint(), which counts pages across documents and
 * copies and throws the caller's error text when the device fails.
 */
#include "platform/report/PrintJob.h"

#include "platform/report/ReportError.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace report {

void PrintJob::add(std::shared_ptr<const Document> document, int copies)
{
    // Null documents and counts below one are dropped, so the loops below can dereference each
    // entry.
    if (document && copies > 0)
        m_entries.push_back({std::move(document), copies});
}

int PrintJob::pageCount() const
{
    int count = 0;
    for (const Entry& entry : m_entries)
        count += entry.document->pageCount() * entry.copies;
    return count;
}

void PrintJob::paint(QPagedPaintDevice& device, const QString& failure, int from, int to) const
{
    if (isEmpty())
        throw ReportError(NoDataText);
    QPainter painter;
    bool first = true;
    int number = 0;
    for (const Entry& entry : m_entries) {
        for (int copy = 0; copy < entry.copies; ++copy) {
            for (int page = 0; page < entry.document->pageCount(); ++page) {
                ++number;
                // Skipped pages still count: with two copies of a 3-page document, the first page
                // of the second copy is number 4.
                if ((from > 0 && number < from) || (to > 0 && number > to))
                    continue;
                // The layout is set before begin() or newPage() starts the page it is meant for.
                device.setPageLayout(entry.document->pageSetup().layout());
                if (first) {
                    if (!painter.begin(&device))
                        throw ReportError(failure);
                    first = false;
                } else if (!device.newPage()) {
                    throw ReportError(failure);
                }
                entry.document->paintPage(painter, page);
            }
        }
    }
    // No page fell into the range, so the painter was never begun.
    if (first)
        throw ReportError(failure);
    if (!painter.end())
        throw ReportError(failure);
}

void PrintJob::writePdf(const QString& path) const
{
    const QString failure =
        QStringLiteral("Die PDF-Datei \"%1\" kann nicht geschrieben werden.").arg(QDir::toNativeSeparators(path));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(failure);
    {
        // The block destroys the writer before commit(). If paint() throws, commit() is not
        // reached and an existing file stays as it was.
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Tarvex"));
        writer.setTitle(QFileInfo(path).completeBaseName());
        paint(writer, failure);
    }
    if (!file.commit())
        throw ReportError(failure);
}

void PrintJob::print(QPrinter& printer) const
{
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName().isEmpty())
        throw ReportError(QStringLiteral("Es ist kein Drucker eingerichtet."));
    printer.setFullPage(true);
    const bool range = printer.printRange() == QPrinter::PageRange;
    paint(printer, QStringLiteral("Der Bericht kann nicht gedruckt werden (Drucker \"%1\").").arg(printer.printerName()),
          range ? printer.fromPage() : 0, range ? printer.toPage() : 0);
}

} // namespace report
