#pragma once

#include "platform/core/Error.h"

namespace report {

// Every failure of the report layer: a template that cannot be read, a name the program does not
// offer, an output that cannot be written. The text is German and meant for the user.
class ReportError : public tarvex::Error
{
public:
    using tarvex::Error::Error;
};

} // namespace report
