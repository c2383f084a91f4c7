/*
 * Puts a row of band captions above the ordinary captions of a horizontal header. Everything
 * follows from the band list: bandHeight() derives the extra height from it, sizeHint() reserves
 * that height, paintSection() moves the sections below it and paintEvent() fills the freed strip.
 */
#include "platform/ui/DbGridHeader.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace ui {

DbGridHeader::DbGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

void DbGridHeader::setBands(const QList<DbGridBand>& bands)
{
    m_bands = bands;
    // The size hint depends on whether there are bands, so the layout has to ask for it again.
    updateGeometry();
    viewport()->update();
}

// Bands hold only a width, so their starts are summed up: with widths 2 and 3, column 3 falls in
// band 1 (columns 2 to 4) and column 5 gives -1.
int DbGridHeader::bandOf(int column) const
{
    int first = 0;
    for (int band = 0; band < m_bands.size(); ++band) {
        if (column >= first && column < first + m_bands[band].columns)
            return band;
        first += m_bands[band].columns;
    }
    return -1;
}

int DbGridHeader::bandHeight() const
{
    return m_bands.isEmpty() ? 0 : fontMetrics().height() + 8;
}

QSize DbGridHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.rheight() += bandHeight();
    return size;
}

void DbGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect.adjusted(0, bandHeight(), 0, 0), logicalIndex);
}

void DbGridHeader::paintEvent(QPaintEvent* event)
{
    QHeaderView::paintEvent(event);
    if (m_bands.isEmpty())
        return;
    QPainter painter(viewport());
    int first = 0;
    for (const DbGridBand& band : m_bands) {
        int left = -1;
        int right = -1;
        for (int column = first; column < first + band.columns && column < count(); ++column) {
            if (isSectionHidden(column))
                continue;
            const int position = sectionViewportPosition(column);
            if (left < 0)
                left = position;
            right = position + sectionSize(column);
        }
        // Counted before the skip below, so that a band whose columns are all hidden still uses
        // them up and the next band starts at its own column.
        first += band.columns;
        if (left < 0)
            continue;
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = QRect(left, 0, right - left, bandHeight());
        option.text = band.caption;
        option.textAlignment = Qt::AlignCenter;
        option.section = 0;
        option.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
}

} // namespace ui
