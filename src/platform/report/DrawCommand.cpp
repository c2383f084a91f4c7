/*
 * Paints the drawing commands of a page. Each draw() scales its millimetres by the given dots per
 * millimetre and sets the pen, font or brush it needs, since the painter keeps whatever the
 * previous command left. Page number texts are swapped in by resolvePageNumbers() before drawing.
 */
#include "platform/report/DrawCommand.h"

#include <QPainter>

#include <algorithm>

namespace report {

namespace {

QRectF toDots(const QRectF& mm, double dpm)
{
    return {mm.x() * dpm, mm.y() * dpm, mm.width() * dpm, mm.height() * dpm};
}

} // namespace

DrawCommand::~DrawCommand() = default;

// A 0.1 mm pen at 4 dots per millimetre would be 0.4 dots wide and is raised to 1.
double penDots(double widthMm, double dotsPerMm)
{
    return std::max(1.0, widthMm * dotsPerMm);
}

DrawText::DrawText(QRectF rect, QFont font, QColor color, int flags, QString text, PageNumber pageNumber)
    : m_rect(rect), m_font(std::move(font)), m_color(color), m_flags(flags), m_text(std::move(text)),
      m_pageNumber(pageNumber)
{
}

void DrawText::draw(QPainter& painter, double dotsPerMm) const
{
    if (m_text.isEmpty())
        return;
    painter.setFont(m_font);
    painter.setPen(m_color);
    painter.drawText(toDots(m_rect, dotsPerMm), m_flags, m_text);
}

void DrawText::resolvePageNumbers(int page, int pageCount)
{
    // The text is replaced as a whole, so a text given to the constructor survives only with
    // PageNumber::None.
    switch (m_pageNumber) {
    case PageNumber::None:
        return;
    case PageNumber::Page:
        m_text = QString::number(page);
        return;
    case PageNumber::PageCount:
        m_text = QString::number(pageCount);
        return;
    case PageNumber::PageOfPages:
        m_text = QStringLiteral("Seite %1 von %2").arg(page).arg(pageCount);
        return;
    }
}

DrawLine::DrawLine(QLineF line, double widthMm, QColor color) : m_line(line), m_widthMm(widthMm), m_color(color) {}

void DrawLine::draw(QPainter& painter, double dotsPerMm) const
{
    // A flat cap ends the line exactly at its end points, whatever the width.
    painter.setPen(QPen(m_color, penDots(m_widthMm, dotsPerMm), Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QLineF(m_line.p1() * dotsPerMm, m_line.p2() * dotsPerMm));
}

DrawRect::DrawRect(QRectF rect, double penMm, QColor penColor, std::optional<QColor> fill)
    : m_rect(rect), m_penMm(penMm), m_penColor(penColor), m_fill(fill)
{
}

void DrawRect::draw(QPainter& painter, double dotsPerMm) const
{
    painter.setPen(QPen(m_penColor, penDots(m_penMm, dotsPerMm), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // Without a fill the brush must be cleared, or the rectangle takes the previous command's
    // brush.
    painter.setBrush(m_fill ? QBrush(*m_fill) : QBrush(Qt::NoBrush));
    painter.drawRect(toDots(m_rect, dotsPerMm));
}

DrawPicture::DrawPicture(QRectF rect, QImage image, bool keepAspect)
    : m_rect(rect), m_image(std::move(image)), m_keepAspect(keepAspect)
{
}

void DrawPicture::draw(QPainter& painter, double dotsPerMm) const
{
    QRectF target = toDots(m_rect, dotsPerMm);
    if (m_keepAspect && !m_image.isNull()) {
        // A 40 x 20 image in a 30 x 30 target becomes 30 x 15 and sits at the top left, not
        // centred.
        QSizeF size = QSizeF(m_image.size()).scaled(target.size(), Qt::KeepAspectRatio);
        target = QRectF(target.topLeft(), size);
    }
    painter.drawImage(target, m_image);
}

} // namespace report
