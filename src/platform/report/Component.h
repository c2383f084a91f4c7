#pragma once

#include "platform/report/DrawCommand.h"

#include <QDateTime>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <vector>

namespace report {

class Component;
struct ComponentProperties;
enum class ComponentKind;

// A field of a pipeline, as a template names it.
struct FieldRef
{
    QString pipeline;
    QString field;

    bool operator==(const FieldRef&) const = default;
};

// A sum or count, accumulated over the records of a pipeline within its band's scope.
struct Aggregate
{
    enum class Kind { Sum, Count };
    Kind kind;
    FieldRef ref; // ref.field is empty for a count
};

// What a component sees while its band is laid out.
class EmitContext
{
public:
    virtual ~EmitContext();
    virtual QVariant value(const FieldRef& ref) const = 0;
    virtual QVariant aggregate(const Component& component) const = 0;
    virtual QDateTime printTime() const = 0;
};

// A component of a band; its rectangle is in millimetres from the band's top-left corner.
class Component
{
public:
    explicit Component(QRectF rect) : m_rect(rect) {}
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const QRectF& rect() const { return m_rect; }
    void setRect(const QRectF& rect) { m_rect = rect; }
    // An invisible component stays in its template but prints nothing.
    bool visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    virtual ComponentProperties properties() const = 0;

    virtual std::vector<FieldRef> fieldRefs() const { return {}; }
    virtual const Aggregate* aggregate() const { return nullptr; }
    // Where the band must end for this component; a stretching memo reaches below its box.
    virtual double requiredBottom(const EmitContext&) const { return m_rect.bottom(); }
    virtual void output(const EmitContext& context, CommandList& out) const = 0;

protected:
    // The properties every component has.
    ComponentProperties baseProperties(ComponentKind kind) const;

private:
    QRectF m_rect;
    bool m_visible = true;
};

} // namespace report
