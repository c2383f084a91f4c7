/*
 * Holds the out-of-line destructors of the two base classes and fills in the properties that every
 * kind of component shares.
 */
#include "platform/report/Component.h"

#include "platform/report/ComponentProperties.h"

namespace report {

EmitContext::~EmitContext() = default;

Component::~Component() = default;

ComponentProperties Component::baseProperties(ComponentKind kind) const
{
    ComponentProperties p;
    p.kind = kind;
    p.rect = m_rect;
    p.visible = m_visible;
    return p;
}

} // namespace report
