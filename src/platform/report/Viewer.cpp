/*
 * Shows one page of a generated document in a scroll area, and prints or exports the whole
 * document. The document, the current page and the zoom are the shared state; pixelsPerMm derives
 * the scale from them and the viewport, and painting and scroll ranges both build on it. Any
 * change to document, zoom or viewport size must therefore be followed by updateScrollBars. Pages
 * count from 1, and 0 means there is none to show.
 */
#include "platform/report/Viewer.h"

#include "platform/report/PrintJob.h"
#include "platform/report/Report.h"
#include "platform/report/Units.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>

namespace report {

namespace {

constexpr int kBorder = 12; // pixels of window colour around the page

} // namespace

Viewer::Viewer(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
    setFrameShape(QFrame::NoFrame);
}

Viewer::~Viewer() = default;

// Runs the work at once on the calling thread, between two signals. The second is sent from a
// destructor, so listeners hear the end even when the work throws.
template <typename Work>
void Viewer::busy(Work work)
{
    emit printStateChanged(true);
    struct Done
    {
        Viewer* viewer;
        ~Done() { emit viewer->printStateChanged(false); }
    } done{this};
    work();
}

void Viewer::generate()
{
    busy([this] {
        if (m_report)
            setDocument(m_report->generate());
    });
}

void Viewer::setDocument(std::shared_ptr<const Document> document)
{
    m_document = std::move(document);
    // Resetting to 0 makes gotoPage(1) see a change even if page 1 was already showing, so the
    // view scrolls to the top and pageChanged is sent. Without pages gotoPage returns early, and
    // the update at the end clears the old page.
    m_page = 0;
    updateScrollBars();
    gotoPage(1);
    viewport()->update();
}

void Viewer::gotoPage(int page)
{
    // With 5 pages, 0 becomes 1 and 9 becomes 5. Without pages both bounds are 0, so any request
    // ends at 0.
    page = std::clamp(page, pageCount() > 0 ? 1 : 0, pageCount());
    if (page == m_page)
        return;
    m_page = page;
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit pageChanged(m_page);
}

void Viewer::setZoomPercent(int percent)
{
    m_zoom = Zoom::Percent;
    m_percent = percent;
    updateScrollBars();
    viewport()->update();
}

// Zoom::Percent returns to the percentage last set.
void Viewer::setZoom(Zoom zoom)
{
    m_zoom = zoom;
    updateScrollBars();
    viewport()->update();
}

QSizeF Viewer::paperMm() const
{
    return (m_document ? m_document->pageSetup() : PageSetup()).paperMm();
}

// A viewport 864 pixels wide leaves 840 inside the borders, which is 4 pixels per mm on 210 mm
// paper. The lower bound of 1 keeps the scale positive when the viewport is smaller than its
// borders.
double Viewer::pixelsPerMm() const
{
    const QSizeF paper = paperMm();
    const double width = std::max(1, viewport()->width() - 2 * kBorder) / paper.width();
    const double height = std::max(1, viewport()->height() - 2 * kBorder) / paper.height();
    switch (m_zoom) {
    case Zoom::PageWidth:
        return width;
    case Zoom::WholePage:
        return std::min(width, height);
    case Zoom::Percent:
        break;
    }
    return dotsPerMm(*viewport()) * m_percent / 100.0;
}

QSize Viewer::pagePixels() const
{
    const QSizeF paper = paperMm() * pixelsPerMm();
    return {qRound(paper.width()), qRound(paper.height())};
}

// The range is what does not fit: a page of 864 pixels with borders in a view of 600 scrolls from
// 0 to 264, and one that fits gets an empty range.
void Viewer::updateScrollBars()
{
    const QSize page = pagePixels() + QSize(2 * kBorder, 2 * kBorder);
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, page.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, page.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void Viewer::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void Viewer::paintEvent(QPaintEvent*)
{
    // Also guards the use of m_document below, which may be null while no page is shown.
    if (m_page < 1)
        return;
    QPainter painter(viewport());
    const QSize page = pagePixels();
    // Centres a page narrower than the viewport and otherwise starts it at the border: 840 pixels
    // in 1000 begin at 80, 1200 in 1000 at 12 less the scroll position.
    const int left = std::max(kBorder, (viewport()->width() - page.width()) / 2) - horizontalScrollBar()->value();
    const int top = kBorder - verticalScrollBar()->value();
    const QRect paper(left, top, page.width(), page.height());
    painter.fillRect(paper.translated(3, 3), palette().color(QPalette::Shadow));
    painter.fillRect(paper, Qt::white);
    // The clip is given in viewport pixels, so it has to be set before the painter is moved and
    // scaled.
    painter.setClipRect(paper);
    painter.translate(paper.topLeft());
    // Only the ratio to the viewport's own resolution, which is 1.5 at 150 percent; turning
    // millimetres into dots is left to paintPage.
    const double scale = pixelsPerMm() / dotsPerMm(*viewport());
    painter.scale(scale, scale);
    m_document->paintPage(painter, m_page - 1);
}

// Takes the whole document, whatever page and zoom are on screen.
void Viewer::print(QPrinter& printer)
{
    busy([&] {
        PrintJob job;
        job.add(m_document);
        job.print(printer);
    });
}

void Viewer::exportPdf(const QString& path)
{
    busy([&] {
        PrintJob job;
        job.add(m_document);
        job.writePdf(path);
    });
}

} // namespace report
