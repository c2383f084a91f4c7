/*
 * Draws the text components of a report: fixed labels, field values and variables such as dates,
 * sums and page numbers. TextComponent does the shared work: it asks the subclass for its content,
 * works out the box height and emits one DrawText. Subclasses supply the content and, for page
 * numbers, a PageNumber that goes out with the command instead of a text. properties() hands back
 * the values a component was built from, which is what the template writer reads.
 */
#include "platform/report/TextComponents.h"

#include "platform/report/ComponentProperties.h"
#include "platform/report/Measure.h"
#include "platform/report/ValueFormat.h"

#include <algorithm>

namespace report {

// The box height is a minimum: with 5 mm, a text that needs 12 mm gets 12 and one that needs 3 mm
// keeps 5. Without stretch the text is not measured at all.
double TextComponent::heightFor(const QString& text) const
{
    if (!m_style.stretch)
        return rect().height();
    return std::max(rect().height(), wrappedTextHeightMm(m_style.font, text, rect().width()));
}

// Uses the same heightFor as output, so the room asked for matches the box drawn as long as the
// context gives the same content both times.
double TextComponent::requiredBottom(const EmitContext& context) const
{
    if (!m_style.stretch)
        return rect().bottom();
    return rect().top() + heightFor(content(context));
}

void TextComponent::output(const EmitContext& context, CommandList& out) const
{
    // Page kinds have empty content too, which is why the test below also looks at pageNumber();
    // by the text alone, page numbers would never be drawn.
    const QString text = content(context);
    // An empty field draws nothing; most cells of a grid of marks are empty.
    if (text.isEmpty() && pageNumber() == PageNumber::None)
        return;
    QRectF box = rect();
    box.setHeight(heightFor(text));
    // Alignment and word wrap share one integer, the form in which QPainter takes its text flags.
    const int flags = int(m_style.alignment) | (m_style.wordWrap ? int(Qt::TextWordWrap) : 0);
    out.push_back(std::make_unique<DrawText>(box, m_style.font, m_style.color, flags, text, pageNumber()));
}

ComponentProperties TextComponent::textProperties(ComponentKind kind) const
{
    ComponentProperties p = baseProperties(kind);
    p.font = FontSpec::of(m_style.font, m_style.color);
    p.alignment = m_style.alignment;
    p.wordWrap = m_style.wordWrap;
    p.stretch = m_style.stretch;
    return p;
}

ComponentProperties LabelComponent::properties() const
{
    ComponentProperties p = textProperties(ComponentKind::Text);
    p.text = m_text;
    return p;
}

FieldComponent::FieldComponent(QRectF rect, TextStyle style, FieldRef ref, QString format, int decimals)
    : TextComponent(rect, std::move(style)), m_ref(std::move(ref)), m_format(std::move(format)), m_decimals(decimals)
{
}

ComponentProperties FieldComponent::properties() const
{
    ComponentProperties p = textProperties(ComponentKind::Field);
    p.ref = m_ref;
    p.format = m_format;
    p.decimals = m_decimals;
    return p;
}

QString FieldComponent::content(const EmitContext& context) const
{
    return formatValue(context.value(m_ref), m_format, m_decimals);
}

// The aggregate is filled in for every kind, and anything but a sum gets the kind Count. It means
// something only for Sum and Count, so other code must reach it through aggregate(), which checks.
VariableComponent::VariableComponent(QRectF rect, TextStyle style, Kind kind, FieldRef ref, QString format,
                                     int decimals)
    : TextComponent(rect, std::move(style)), m_kind(kind),
      m_aggregate{kind == Kind::Sum ? Aggregate::Kind::Sum : Aggregate::Kind::Count, std::move(ref)},
      m_format(std::move(format)), m_decimals(decimals)
{
}

std::vector<FieldRef> VariableComponent::fieldRefs() const
{
    if (m_kind == Kind::Sum || m_kind == Kind::Count)
        return {m_aggregate.ref};
    return {};
}

// Null for kinds that add nothing up. Otherwise the pointer leads into this component and lives no
// longer than it does.
const Aggregate* VariableComponent::aggregate() const
{
    return (m_kind == Kind::Sum || m_kind == Kind::Count) ? &m_aggregate : nullptr;
}

QString VariableComponent::content(const EmitContext& context) const
{
    switch (m_kind) {
    case Kind::Date:
        return context.printTime().date().toString(m_format.isEmpty() ? QStringLiteral("dd.MM.yyyy") : m_format);
    case Kind::Time:
        return context.printTime().time().toString(m_format.isEmpty() ? QStringLiteral("hh:mm") : m_format);
    case Kind::Sum:
    case Kind::Count:
        // The context looks the result up by the component itself. The format passed on is empty,
        // so m_decimals alone shapes the number.
        return formatValue(context.aggregate(*this), {}, m_decimals);
    case Kind::Page:
    case Kind::PageCount:
    case Kind::PageOfPages:
        // The page kinds have no text of their own; pageNumber() carries the kind into the draw
        // command.
        break;
    }
    return {};
}

ComponentProperties VariableComponent::properties() const
{
    ComponentProperties p = textProperties(ComponentKind::Variable);
    p.variable = m_kind;
    p.ref = m_aggregate.ref;
    p.format = m_format;
    p.decimals = m_decimals;
    return p;
}

// Must name the same kinds that content() leaves empty. A new page kind missing here would fall to
// None and print nothing.
PageNumber VariableComponent::pageNumber() const
{
    switch (m_kind) {
    case Kind::Page:
        return PageNumber::Page;
    case Kind::PageCount:
        return PageNumber::PageCount;
    case Kind::PageOfPages:
        return PageNumber::PageOfPages;
    default:
        return PageNumber::None;
    }
}

} // namespace report
