#include "platform/report/ShapeComponents.h"

#include "platform/report/ComponentProperties.h"

namespace report {

LineComponent::LineComponent(QLineF line, double widthMm, QColor color)
    : Component(QRectF(line.p1(), line.p2()).normalized()), m_line(line), m_widthMm(widthMm), m_color(color)
{
}

void LineComponent::output(const EmitContext&, CommandList& out) const
{
    out.push_back(std::make_unique<DrawLine>(m_line, m_widthMm, m_color));
}

ComponentProperties LineComponent::properties() const
{
    ComponentProperties p = baseProperties(ComponentKind::Line);
    p.line = m_line;
    p.penWidth = m_widthMm;
    p.penColor = m_color;
    return p;
}

RectComponent::RectComponent(QRectF rect, double penMm, QColor penColor, std::optional<QColor> fill)
    : Component(rect), m_penMm(penMm), m_penColor(penColor), m_fill(fill)
{
}

void RectComponent::output(const EmitContext&, CommandList& out) const
{
    out.push_back(std::make_unique<DrawRect>(rect(), m_penMm, m_penColor, m_fill));
}

ComponentProperties RectComponent::properties() const
{
    ComponentProperties p = baseProperties(ComponentKind::Rect);
    p.penWidth = m_penMm;
    p.penColor = m_penColor;
    p.fill = m_fill;
    return p;
}

PictureComponent::PictureComponent(QRectF rect, QString file, QImage image, bool keepAspect)
    : Component(rect), m_file(std::move(file)), m_image(std::move(image)), m_keepAspect(keepAspect)
{
}

ComponentProperties PictureComponent::properties() const
{
    ComponentProperties p = baseProperties(ComponentKind::Picture);
    p.file = m_file;
    p.image = m_image;
    p.keepAspect = m_keepAspect;
    return p;
}

void PictureComponent::output(const EmitContext&, CommandList& out) const
{
    out.push_back(std::make_unique<DrawPicture>(rect(), m_image, m_keepAspect));
}

} // namespace report
