#include "platform/report/ShapeComponents.h"

namespace report {

LineComponent::LineComponent(QLineF line, double widthMm, QColor color)
    : Component(QRectF(line.p1(), line.p2()).normalized()), m_line(line), m_widthMm(widthMm), m_color(color)
{
}

void LineComponent::output(const EmitContext&, CommandList& out) const
{
    out.push_back(std::make_unique<DrawLine>(m_line, m_widthMm, m_color));
}

RectComponent::RectComponent(QRectF rect, double penMm, QColor penColor, std::optional<QColor> fill)
    : Component(rect), m_penMm(penMm), m_penColor(penColor), m_fill(fill)
{
}

void RectComponent::output(const EmitContext&, CommandList& out) const
{
    out.push_back(std::make_unique<DrawRect>(rect(), m_penMm, m_penColor, m_fill));
}

PictureComponent::PictureComponent(QRectF rect, QImage image, bool keepAspect)
    : Component(rect), m_image(std::move(image)), m_keepAspect(keepAspect)
{
}

void PictureComponent::output(const EmitContext&, CommandList& out) const
{
    out.push_back(std::make_unique<DrawPicture>(rect(), m_image, m_keepAspect));
}

} // namespace report
