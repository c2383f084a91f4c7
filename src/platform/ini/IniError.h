#pragma once

#include "platform/core/Error.h"

namespace ini {

// A settings file that cannot be written, or a name or value that cannot be stored in one. The text is
// German, meant for the user, and never holds a value.
class IniError : public tarvex::Error
{
public:
    using tarvex::Error::Error;
};

} // namespace ini
