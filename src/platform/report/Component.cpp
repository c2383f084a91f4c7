#include "platform/report/Component.h"

namespace report {

EmitContext::~EmitContext() = default;

Component::~Component() = default;

} // namespace report
