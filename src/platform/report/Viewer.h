#pragma once

#include "platform/report/Document.h"

#include <QAbstractScrollArea>

#include <memory>

class QPrinter;

namespace report {

class Report;

// Shows the pages of a report one at a time, zoomed by a percentage or fitted to the page's width
// or to the whole page. Can be docked into any window.
class Viewer : public QAbstractScrollArea
{
    Q_OBJECT

public:
    enum class Zoom { Percent, PageWidth, WholePage };

    explicit Viewer(QWidget* parent = nullptr);
    ~Viewer() override;

    void setReport(Report* report) { m_report = report; }
    Report* report() const { return m_report; }

    // Lays the report out into pages and shows the first. Throws ReportError.
    void generate();
    void setDocument(std::shared_ptr<const Document> document);
    const std::shared_ptr<const Document>& document() const { return m_document; }

    int pageCount() const { return m_document ? m_document->pageCount() : 0; }
    int currentPage() const { return m_page; } // 1-based; 0 without pages
    void gotoPage(int page);
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(m_page - 1); }
    void nextPage() { gotoPage(m_page + 1); }
    void lastPage() { gotoPage(pageCount()); }

    Zoom zoom() const { return m_zoom; }
    int zoomPercent() const { return m_percent; }
    void setZoomPercent(int percent);
    void setZoom(Zoom zoom);
    // Screen pixels per millimetre of paper at the current zoom.
    double pixelsPerMm() const;

    // Prints the pages on the printer as it is set up. Throws ReportError.
    void print(QPrinter& printer);
    // Writes the pages as a PDF file. Throws ReportError.
    void exportPdf(const QString& path);

signals:
    void pageChanged(int page);
    // True while pages are produced or printed.
    void printStateChanged(bool busy);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSizeF paperMm() const;
    QSize pagePixels() const;
    void updateScrollBars();
    template <typename Work>
    void busy(Work work);

    Report* m_report = nullptr;
    std::shared_ptr<const Document> m_document;
    int m_page = 0;
    Zoom m_zoom = Zoom::Percent;
    int m_percent = 100;
};

} // namespace report
