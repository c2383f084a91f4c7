#pragma once

#include "platform/report/TextComponents.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

namespace report {

// A font as a template spells it.
struct FontSpec
{
    QString family = QStringLiteral("Liberation Sans");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;

    QFont font() const;
    static FontSpec of(const QFont& font, const QColor& color);

    bool operator==(const FontSpec&) const = default;
};

enum class ComponentKind { Text, Field, Variable, Line, Rect, Picture, RotatedLabel, SimpleGrid };

// Everything a template says about one component, whatever its kind; what a kind does not use keeps
// its default. Templates are read into, written from, copied and compared through it.
struct ComponentProperties
{
    ComponentKind kind = ComponentKind::Text;
    QRectF rect;  // mm from the band's corner; of a line, the box its end points span
    QLineF line;  // Line
    bool visible = true;

    // Text, Field, Variable, RotatedLabel
    QString text; // the caption of Text and RotatedLabel
    FontSpec font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    bool stretch = false; // the band grows to the wrapped text (memos)
    FieldRef ref;         // Field; the pipeline (and for a sum the field) of a sum or count
    VariableComponent::Kind variable = VariableComponent::Kind::Page;
    QString format;
    int decimals = -1;

    // Line, Rect, SimpleGrid
    double penWidth = 0.2; // mm
    QColor penColor = Qt::black;
    std::optional<QColor> fill; // Rect: none leaves it unfilled; SimpleGrid: always set

    // Picture
    QString file; // relative to the template's folder
    QImage image;
    bool keepAspect = true;

    // RotatedLabel, SimpleGrid
    int angle = 0;
    bool autoSize = true;
    QColor color = Qt::white; // the rotated label's background
    bool transparent = false;
    int colCount = 1;
    int rowCount = 1;

    bool operator==(const ComponentProperties&) const = default;
};

// The component these properties describe.
std::unique_ptr<Component> makeComponent(const ComponentProperties& properties);

} // namespace report
