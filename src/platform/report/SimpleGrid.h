#pragma once

#include "platform/report/Component.h"
#include "platform/report/DrawCommand.h"

#include <QColor>
#include <QLine>
#include <QList>
#include <QRect>

// The lines of a grid in device dots, relative to the component's corner.
struct SimpleGridGeometrie
{
    QRect bereich;       // the grid area after snapping
    int zellenBreite = 1;
    int zellenHoehe = 1;
    QList<QLine> senkrechte;  // ColCount + 1 lines
    QList<QLine> waagerechte; // RowCount + 1 lines
};

// The grid area is the extent inset by half the pen; its right and bottom edges move in until the
// cells divide it evenly (cells of at least one dot). Exactly ColCount + 1 and RowCount + 1 lines.
SimpleGridGeometrie simpleGridGeometrie(QSize extent, int penWidth, int colCount, int rowCount);

// The draw command of a grid.
class TDrawSimpleGrid : public report::DrawCommand
{
public:
    TDrawSimpleGrid(QRectF rect, int colCount, int rowCount, double penMm, QColor penColor, QColor brushColor,
                    bool transparent);

    const QRectF& rect() const { return m_rect; }
    int ColCount() const { return m_colCount; }
    int RowCount() const { return m_rowCount; }
    bool Transparent() const { return m_transparent; }

    // The geometry this command draws at a resolution.
    SimpleGridGeometrie geometrie(double dotsPerMm) const;

    void moveBy(QPointF mm) override { m_rect.translate(mm); }
    void draw(QPainter& painter, double dotsPerMm) const override;

private:
    QRectF m_rect;
    int m_colCount;
    int m_rowCount;
    double m_penMm;
    QColor m_penColor;
    QColor m_brushColor;
    bool m_transparent;
};

// A rectangle divided into equal cells by lines (the empty tick grids of the printed forms).
class TSimpleGrid : public report::Component
{
public:
    explicit TSimpleGrid(QRectF rect);

    int ColCount() const { return m_colCount; }
    int RowCount() const { return m_rowCount; }
    // Values below 1 store 1.
    void setColCount(int count);
    void setRowCount(int count);
    // The designer's "ColCount..." and "RowCount..." inputs: text that is no number is ignored.
    void ColCountEingeben(const QString& input);
    void RowCountEingeben(const QString& input);

    double PenWidth() const { return m_penMm; }
    void setPenWidth(double mm) { m_penMm = mm; }
    const QColor& PenColor() const { return m_penColor; }
    void setPenColor(const QColor& color) { m_penColor = color; }
    const QColor& BrushColor() const { return m_brushColor; }
    void setBrushColor(const QColor& color) { m_brushColor = color; }
    bool Transparent() const { return m_transparent; }
    void setTransparent(bool transparent) { m_transparent = transparent; }

    void output(const report::EmitContext& context, report::CommandList& out) const override;
    report::ComponentProperties properties() const override;

private:
    int m_colCount = 1;
    int m_rowCount = 1;
    double m_penMm = 0.2;
    QColor m_penColor = Qt::black;
    QColor m_brushColor = Qt::white;
    bool m_transparent = false;
};
