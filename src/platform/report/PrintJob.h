#pragma once

#include "platform/report/Document.h"

#include <QString>

#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPrinter;

namespace report {

// One print job or one PDF file across several generated reports, each as many times in a row as
// its copies.
class PrintJob
{
public:
    void add(std::shared_ptr<const Document> document, int copies = 1);
    bool isEmpty() const { return pageCount() == 0; }
    int pageCount() const;

    // Writes the PDF file (replacing it only once it is complete). Throws ReportError.
    void writePdf(const QString& path) const;
    // Prints on the printer as it is set up (paper sizes come from the templates), within the page
    // range chosen there. Throws ReportError.
    void print(QPrinter& printer) const;

private:
    // Pages `from` to `to` (1-based, through the whole job) are painted; 0 means no limit.
    void paint(QPagedPaintDevice& device, const QString& failure, int from = 0, int to = 0) const;

    struct Entry
    {
        std::shared_ptr<const Document> document;
        int copies;
    };
    std::vector<Entry> m_entries;
};

} // namespace report
