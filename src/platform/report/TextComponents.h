#pragma once

#include "platform/report/Component.h"

#include <QColor>
#include <QFont>

namespace report {

struct TextStyle
{
    QFont font;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    // The band grows to the height of the wrapped text (memos).
    bool stretch = false;
};

// A component that prints one text in its box.
class TextComponent : public Component
{
public:
    TextComponent(QRectF rect, TextStyle style) : Component(rect), m_style(std::move(style)) {}

    const TextStyle& style() const { return m_style; }

    double requiredBottom(const EmitContext& context) const override;
    void output(const EmitContext& context, CommandList& out) const override;

    virtual QString content(const EmitContext& context) const = 0;

protected:
    virtual PageNumber pageNumber() const { return PageNumber::None; }
    // The common properties with the text style.
    ComponentProperties textProperties(ComponentKind kind) const;

private:
    double heightFor(const QString& text) const;

    TextStyle m_style;
};

class LabelComponent : public TextComponent
{
public:
    LabelComponent(QRectF rect, TextStyle style, QString text)
        : TextComponent(rect, std::move(style)), m_text(std::move(text))
    {
    }

    QString content(const EmitContext&) const override { return m_text; }
    ComponentProperties properties() const override;

private:
    QString m_text;
};

class FieldComponent : public TextComponent
{
public:
    FieldComponent(QRectF rect, TextStyle style, FieldRef ref, QString format, int decimals);

    const FieldRef& ref() const { return m_ref; }
    std::vector<FieldRef> fieldRefs() const override { return {m_ref}; }
    QString content(const EmitContext& context) const override;
    ComponentProperties properties() const override;

private:
    FieldRef m_ref;
    QString m_format;
    int m_decimals;
};

class VariableComponent : public TextComponent
{
public:
    enum class Kind { Page, PageCount, PageOfPages, Date, Time, Sum, Count };

    // `ref` names the pipeline (and for a sum the field) of a sum or count; other kinds ignore it.
    VariableComponent(QRectF rect, TextStyle style, Kind kind, FieldRef ref, QString format, int decimals);

    Kind kind() const { return m_kind; }
    std::vector<FieldRef> fieldRefs() const override;
    const Aggregate* aggregate() const override;
    QString content(const EmitContext& context) const override;
    ComponentProperties properties() const override;

protected:
    PageNumber pageNumber() const override;

private:
    Kind m_kind;
    Aggregate m_aggregate;
    QString m_format;
    int m_decimals;
};

} // namespace report
