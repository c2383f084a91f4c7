/*
 * Turns a flat property set into a live component. makeComponent passes the set to build, which
 * picks the class by kind and reads only the fields that kind uses; visibility is then applied in
 * one place for every kind. Text, field and variable components get their look through textStyle,
 * while the rotated label and the grid are configured by setters.
 */
#include "platform/report/ComponentProperties.h"

#include "platform/report/Measure.h"
#include "platform/report/RotatedLabel.h"
#include "platform/report/ShapeComponents.h"
#include "platform/report/SimpleGrid.h"

namespace report {

QFont FontSpec::font() const
{
    return reportFont(family, size, bold, italic, underline);
}

// Expects a font sized in points: for one sized in pixels, pointSizeF gives -1, which would end up
// as the size.
FontSpec FontSpec::of(const QFont& font, const QColor& color)
{
    return {font.family(), font.pointSizeF(), font.bold(), font.italic(), font.underline(), color};
}

namespace {

TextStyle textStyle(const ComponentProperties& p)
{
    TextStyle style;
    style.font = p.font.font();
    style.color = p.font.color;
    style.alignment = p.alignment;
    style.wordWrap = p.wordWrap;
    style.stretch = p.stretch;
    return style;
}

std::unique_ptr<Component> build(const ComponentProperties& p)
{
    switch (p.kind) {
    case ComponentKind::Text:
        return std::make_unique<LabelComponent>(p.rect, textStyle(p), p.text);
    case ComponentKind::Field:
        return std::make_unique<FieldComponent>(p.rect, textStyle(p), p.ref, p.format, p.decimals);
    case ComponentKind::Variable:
        return std::make_unique<VariableComponent>(p.rect, textStyle(p), p.variable, p.ref, p.format, p.decimals);
    case ComponentKind::Line:
        return std::make_unique<LineComponent>(p.line, p.penWidth, p.penColor);
    case ComponentKind::Rect:
        return std::make_unique<RectComponent>(p.rect, p.penWidth, p.penColor, p.fill);
    case ComponentKind::Picture:
        return std::make_unique<PictureComponent>(p.rect, p.file, p.image, p.keepAspect);
    case ComponentKind::RotatedLabel: {
        auto label = std::make_unique<TRotatedLabel>(p.rect);
        label->setFont(p.font.font());
        label->setFontColor(p.font.color);
        // Drops the vertical flags: AlignRight | AlignTop arrives as AlignRight.
        label->setAlignment(p.alignment & Qt::AlignHorizontal_Mask);
        label->setAutoSize(p.autoSize);
        label->setColor(p.color);
        label->setTransparent(p.transparent);
        label->setCaption(p.text);
        label->setField(p.ref, p.format);
        // Comes after the font and caption, because the fit depends on both.
        label->setAngle(p.angle); // fits the box to the caption
        return label;
    }
    case ComponentKind::SimpleGrid: {
        auto grid = std::make_unique<TSimpleGrid>(p.rect);
        grid->setColCount(p.colCount);
        grid->setRowCount(p.rowCount);
        grid->setPenWidth(p.penWidth);
        grid->setPenColor(p.penColor);
        // An absent fill becomes white here, whereas a rectangle receives the empty optional
        // itself and stays unfilled.
        grid->setBrushColor(p.fill.value_or(Qt::white));
        grid->setTransparent(p.transparent);
        return grid;
    }
    }
    // Each enumerator returns above, so only a value outside the enumeration gets here.
    return nullptr;
}

} // namespace

std::unique_ptr<Component> makeComponent(const ComponentProperties& properties)
{
    std::unique_ptr<Component> component = build(properties);
    component->setVisible(properties.visible);
    return component;
}

} // namespace report
