#pragma once

#include "platform/report/Template.h"

#include <QString>

namespace report {

// Reads a template file (XML, lengths in millimetres). Throws ReportError naming the file, and for
// a malformed template the line and the fault.
Template readTemplate(const QString& path);

} // namespace report
