#pragma once

#include "platform/report/Component.h"

#include <QColor>
#include <QImage>
#include <QLineF>

#include <optional>

namespace report {

class LineComponent : public Component
{
public:
    LineComponent(QLineF line, double widthMm, QColor color);
    void output(const EmitContext& context, CommandList& out) const override;
    ComponentProperties properties() const override;

private:
    QLineF m_line;
    double m_widthMm;
    QColor m_color;
};

class RectComponent : public Component
{
public:
    RectComponent(QRectF rect, double penMm, QColor penColor, std::optional<QColor> fill);
    void output(const EmitContext& context, CommandList& out) const override;
    ComponentProperties properties() const override;

private:
    double m_penMm;
    QColor m_penColor;
    std::optional<QColor> m_fill;
};

class PictureComponent : public Component
{
public:
    // `file` is where the image came from, relative to the template's folder.
    PictureComponent(QRectF rect, QString file, QImage image, bool keepAspect);
    void output(const EmitContext& context, CommandList& out) const override;
    ComponentProperties properties() const override;

private:
    QString m_file;
    QImage m_image;
    bool m_keepAspect;
};

} // namespace report
