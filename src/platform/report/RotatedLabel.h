#pragma once

#include "platform/report/Component.h"
#include "platform/report/DrawCommand.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

class QPaintDevice;

// Where rotated text goes: the box it needs and the point where drawing starts, both relative to
// the corner of the measured text rectangle.
struct RotatedTextLayout
{
    QRect box;
    QPoint origin;
};

// The caption measured as a block (word break, tabs expanded) on a device, corner at (0, 0).
QRect measureRotatedCaption(const QFont& font, const QString& caption, const QPaintDevice& device);

// Rotates the text rectangle by `angle` degrees counter-clockwise, grows the bounding box corner by
// corner and moves it back to the rectangle's corner.
RotatedTextLayout rotatedTextLayout(const QRect& textRect, int angle);

// Vertical start of upright (90 and 270 degree) text within a box of `boxHeight`, by alignment;
// other angles start at the origin.
int rotatedTextStartY(int angle, Qt::Alignment alignment, int originY, int boxHeight, int textWidth);

// Only outline (TrueType) fonts are drawn rotated.
bool isTrueTypeFont(const QFont& font);

// The draw command of a rotated label.
class TDrawRotatedText : public report::DrawText
{
public:
    TDrawRotatedText(QRectF rect, QFont font, QColor fontColor, Qt::Alignment alignment, QString caption, int angle,
                     QColor color, bool transparent);

    int Angle() const { return m_angle; }
    const QColor& Color() const { return m_color; }
    bool Transparent() const { return m_transparent; }

    void draw(QPainter& painter, double dotsPerMm) const override;

private:
    int m_angle;
    QColor m_color;
    bool m_transparent;
};

// A text label printed at any angle (column headings that run upwards).
class TRotatedLabel : public report::Component
{
public:
    explicit TRotatedLabel(QRectF rect);

    int Angle() const { return m_angle; }
    void setAngle(int angle);
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize) { m_autoSize = autoSize; }
    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    const QColor& Color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }
    const QFont& Font() const { return m_font; }
    void setFont(const QFont& font) { m_font = font; }
    const QColor& FontColor() const { return m_fontColor; }
    void setFontColor(const QColor& color) { m_fontColor = color; }
    bool Transparent() const { return m_transparent; }
    void setTransparent(bool transparent) { m_transparent = transparent; }
    Qt::Alignment Alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    // A field whose value is printed instead of the caption (a plate or date heading a column), with the
    // format of a field.
    const report::FieldRef& Field() const { return m_ref; }
    void setField(const report::FieldRef& ref, const QString& format);

    // The designer's "Angle..." input: a whole number sets the angle; any other text changes nothing
    // and answers false.
    bool AngleEingeben(const QString& input);

    // Fits width and height to the rotated caption when AutoSize is on.
    void groesseBerechnen();

    std::vector<report::FieldRef> fieldRefs() const override;
    void output(const report::EmitContext& context, report::CommandList& out) const override;
    report::ComponentProperties properties() const override;

private:
    int m_angle = 0;
    bool m_autoSize = true;
    QString m_caption;
    QColor m_color = Qt::white;
    QFont m_font;
    QColor m_fontColor = Qt::black;
    bool m_transparent = false;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    report::FieldRef m_ref;
    QString m_format;
};
