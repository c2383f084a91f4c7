/*
 * Measures a caption as an unrotated block, turns that block by an angle, and either sizes a label
 * to the resulting box or paints the text. The label keeps its rectangle in millimetres and fits
 * it on the reference device; output() packs its settings into a draw command, which measures
 * again on the device it paints on. Both use measureRotatedCaption() and rotatedTextLayout(), so a
 * change there affects label sizes and printed text alike.
 */
#include "platform/report/RotatedLabel.h"

#include "platform/report/ComponentProperties.h"
#include "platform/report/Measure.h"
#include "platform/report/Units.h"
#include "platform/report/ValueFormat.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>
#include <numbers>

namespace {

// The measuring width: the screen's width, so only line breaks in the caption wrap it.
int screenWidthDots(const QPaintDevice& device)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, 40 inches serve as the width.
    if (!screen)
        return device.logicalDpiX() * 40;
    // Pixels become inches, then dots of the device: 1920 pixels at 96 dpi are 20 inches, or 12000
    // dots at 600 dpi.
    return qRound(screen->geometry().width() / screen->logicalDotsPerInchX() * device.logicalDpiX());
}

constexpr int kCaptionFlags = Qt::TextWordWrap | Qt::TextExpandTabs;

} // namespace

QRect measureRotatedCaption(const QFont& font, const QString& caption, const QPaintDevice& device)
{
    const QFontMetrics metrics(font, &device);
    // An empty caption is measured as a blank, so the box keeps the height of a line.
    const QString text = caption.isEmpty() ? QStringLiteral(" ") : caption;
    const QRect bounds = metrics.boundingRect(QRect(0, 0, screenWidthDots(device), 0), kCaptionFlags, text);
    return {0, 0, bounds.width(), bounds.height()};
}

RotatedTextLayout rotatedTextLayout(const QRect& textRect, int angle)
{
    const double a = angle * std::numbers::pi / 180.0;
    const double w = textRect.width();
    const double h = textRect.height();
    // The rectangle's left and top edges after the turn, with y growing downwards. At 90 degrees
    // the left edge points right and the top edge points up.
    const QPointF down(h * std::sin(a), h * std::cos(a));
    const QPointF along(w * std::cos(a), -w * std::sin(a));

    // Edges as the integer geometry keeps them: right and bottom one past the last dot.
    const int x0 = textRect.left();
    const int y0 = textRect.top();
    int left = x0, top = y0, right = x0, bottom = y0;
    QPointF corner(x0, y0);
    // Walks round the four corners back to the start. A 100 by 20 text at 0 degrees gives right
    // 101 and bottom 21.
    for (const QPointF step : {down, along, -down, -along}) {
        corner += step;
        if (corner.x() > right)
            right = int(std::trunc(corner.x())) + 1;
        else if (corner.x() < left)
            left = int(std::trunc(corner.x()));
        if (corner.y() > bottom)
            bottom = int(std::trunc(corner.y())) + 1;
        else if (corner.y() < top)
            top = int(std::trunc(corner.y()));
    }
    // Moves the box back to the rectangle's corner, and the drawing start with it. For 100 by 20
    // at 90 degrees, top is -100, so drawing starts at y 100.
    const QPoint shift(x0 - left, y0 - top);
    return {QRect(x0, y0, right - left, bottom - top), QPoint(x0, y0) + shift};
}

int rotatedTextStartY(int angle, Qt::Alignment alignment, int originY, int boxHeight, int textWidth)
{
    if (angle != 90 && angle != 270)
        return originY;
    // The start moves down by the room left over: origin 100, box 300 and text width 100 give 300
    // here and 200 when centred.
    if (alignment & Qt::AlignRight)
        return originY + boxHeight - textWidth;
    if (alignment & Qt::AlignHCenter)
        return originY + (boxHeight - textWidth) / 2;
    return originY;
}

bool isTrueTypeFont(const QFont& font)
{
    // Asks about the font the system really resolved, which may differ from the requested family.
    const QFontInfo info(font);
    return QFontDatabase::isSmoothlyScalable(info.family(), info.styleName());
}

TDrawRotatedText::TDrawRotatedText(QRectF rect, QFont font, QColor fontColor, Qt::Alignment alignment,
                                   QString caption, int angle, QColor color, bool transparent)
    : DrawText(rect, std::move(font), fontColor, int(alignment), std::move(caption)), m_angle(angle), m_color(color),
      m_transparent(transparent)
{
}

void TDrawRotatedText::draw(QPainter& painter, double dotsPerMm) const
{
    // Leaves before the background is filled, so such a font prints nothing at all.
    if (!isTrueTypeFont(font()))
        return;
    const QPaintDevice& device = *painter.device();
    painter.setFont(font());
    const QRect textRect = measureRotatedCaption(painter.font(), text(), device);
    const RotatedTextLayout layout = rotatedTextLayout(textRect, m_angle);
    const QPoint corner = (rect().topLeft() * dotsPerMm).toPoint();
    if (!m_transparent)
        painter.fillRect(layout.box.translated(corner), m_color);

    // Taken from the command's own rectangle, not the text's box, since alignment needs the room a
    // taller label leaves.
    const int boxHeight = qRound(rect().height() * dotsPerMm);
    const int startY =
        rotatedTextStartY(m_angle, Qt::Alignment(flags()), layout.origin.y(), boxHeight, textRect.width());
    painter.save();
    painter.translate(corner + QPoint(layout.origin.x(), startY));
    // QPainter turns clockwise for positive angles, hence the minus sign.
    painter.rotate(-m_angle);
    painter.setPen(color());
    // The rectangle starts at (0, 0), which is now the rotated start point. The horizontal flag
    // only places shorter lines within the block.
    painter.drawText(textRect, kCaptionFlags | (flags() & Qt::AlignHorizontal_Mask), text());
    painter.restore();
}

TRotatedLabel::TRotatedLabel(QRectF rect) : Component(rect) {}

void TRotatedLabel::setAngle(int angle)
{
    // Refits the size at once; setCaption(), setFont() and setAutoSize() do not, so call
    // groesseBerechnen() after them.
    m_angle = angle;
    groesseBerechnen();
}

bool TRotatedLabel::AngleEingeben(const QString& input)
{
    bool ok = false;
    const int angle = input.trimmed().toInt(&ok);
    if (ok)
        setAngle(angle);
    return ok;
}

void TRotatedLabel::groesseBerechnen()
{
    if (!m_autoSize)
        return;
    // Measures the caption even when a field is set, so the field's value does not influence the
    // size.
    const QRect textRect = measureRotatedCaption(m_font, m_caption, report::referenceDevice());
    const QRect box = rotatedTextLayout(textRect, m_angle).box;
    const double dpm = report::referenceDotsPerMm();
    // The top left corner stays put; only width and height change.
    setRect(QRectF(rect().topLeft(), QSizeF(box.width() / dpm, box.height() / dpm)));
}

void TRotatedLabel::setField(const report::FieldRef& ref, const QString& format)
{
    m_ref = ref;
    m_format = format;
}

std::vector<report::FieldRef> TRotatedLabel::fieldRefs() const
{
    // An empty field name means no field is bound; output() uses the same test.
    if (m_ref.field.isEmpty())
        return {};
    return {m_ref};
}

void TRotatedLabel::output(const report::EmitContext& context, report::CommandList& out) const
{
    const QString text = m_ref.field.isEmpty() ? m_caption : report::formatValue(context.value(m_ref), m_format);
    out.push_back(
        std::make_unique<TDrawRotatedText>(rect(), m_font, m_fontColor, m_alignment, text, m_angle, m_color, m_transparent));
}

report::ComponentProperties TRotatedLabel::properties() const
{
    report::ComponentProperties p = baseProperties(report::ComponentKind::RotatedLabel);
    p.text = m_caption;
    p.font = report::FontSpec::of(m_font, m_fontColor);
    p.alignment = m_alignment;
    p.angle = m_angle;
    p.autoSize = m_autoSize;
    p.color = m_color;
    p.transparent = m_transparent;
    p.ref = m_ref;
    p.format = m_format;
    return p;
}
