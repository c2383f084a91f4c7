#include "platform/report/SimpleGrid.h"

#include "platform/report/ComponentProperties.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Moves the far edge in until `cells` divide the span; the span shrinks by less than `cells`.
int snappedCell(int near, int& far, int cells)
{
    while ((far - near) % cells != 0)
        --far;
    return std::max(1, (far - near) / cells);
}

std::optional<int> wholeNumber(const QString& input)
{
    bool ok = false;
    const int value = input.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

SimpleGridGeometrie simpleGridGeometrie(QSize extent, int penWidth, int colCount, int rowCount)
{
    colCount = std::max(1, colCount);
    rowCount = std::max(1, rowCount);
    const int half = penWidth / 2;
    const int even = penWidth & ~1;
    const int left = half;
    const int top = half;
    int right = extent.width() + half - even - 1;
    int bottom = extent.height() + half - even - 1;

    SimpleGridGeometrie g;
    g.zellenBreite = snappedCell(left, right, colCount);
    g.zellenHoehe = snappedCell(top, bottom, rowCount);
    g.bereich = QRect(left, top, right - left, bottom - top);

    const int gridRight = left + colCount * g.zellenBreite;
    const int gridBottom = top + rowCount * g.zellenHoehe;
    for (int i = 0; i <= colCount; ++i) {
        const int x = left + i * g.zellenBreite;
        g.senkrechte.append(QLine(x, top, x, gridBottom));
    }
    for (int j = 0; j <= rowCount; ++j) {
        const int y = top + j * g.zellenHoehe;
        g.waagerechte.append(QLine(left, y, gridRight, y));
    }
    return g;
}

TDrawSimpleGrid::TDrawSimpleGrid(QRectF rect, int colCount, int rowCount, double penMm, QColor penColor,
                                 QColor brushColor, bool transparent)
    : m_rect(rect), m_colCount(colCount), m_rowCount(rowCount), m_penMm(penMm), m_penColor(penColor),
      m_brushColor(brushColor), m_transparent(transparent)
{
}

SimpleGridGeometrie TDrawSimpleGrid::geometrie(double dotsPerMm) const
{
    const QSize extent(qRound(m_rect.width() * dotsPerMm), qRound(m_rect.height() * dotsPerMm));
    const int pen = std::max(1, int(std::lround(m_penMm * dotsPerMm)));
    return simpleGridGeometrie(extent, pen, m_colCount, m_rowCount);
}

void TDrawSimpleGrid::draw(QPainter& painter, double dotsPerMm) const
{
    const SimpleGridGeometrie g = geometrie(dotsPerMm);
    const QPoint corner = (m_rect.topLeft() * dotsPerMm).toPoint();
    painter.save();
    painter.translate(corner);
    if (!m_transparent)
        painter.fillRect(g.bereich, m_brushColor);
    painter.setPen(QPen(m_penColor, std::max(1, int(std::lround(m_penMm * dotsPerMm))), Qt::SolidLine, Qt::SquareCap));
    painter.drawLines(g.senkrechte);
    painter.drawLines(g.waagerechte);
    painter.restore();
}

TSimpleGrid::TSimpleGrid(QRectF rect) : Component(rect) {}

void TSimpleGrid::setColCount(int count)
{
    m_colCount = std::max(1, count);
}

void TSimpleGrid::setRowCount(int count)
{
    m_rowCount = std::max(1, count);
}

void TSimpleGrid::ColCountEingeben(const QString& input)
{
    if (const auto value = wholeNumber(input))
        setColCount(*value);
}

void TSimpleGrid::RowCountEingeben(const QString& input)
{
    if (const auto value = wholeNumber(input))
        setRowCount(*value);
}

void TSimpleGrid::output(const report::EmitContext&, report::CommandList& out) const
{
    out.push_back(std::make_unique<TDrawSimpleGrid>(rect(), m_colCount, m_rowCount, m_penMm, m_penColor, m_brushColor,
                                                    m_transparent));
}

report::ComponentProperties TSimpleGrid::properties() const
{
    report::ComponentProperties p = baseProperties(report::ComponentKind::SimpleGrid);
    p.colCount = m_colCount;
    p.rowCount = m_rowCount;
    p.penWidth = m_penMm;
    p.penColor = m_penColor;
    p.fill = m_brushColor;
    p.transparent = m_transparent;
    return p;
}
