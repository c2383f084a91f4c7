#pragma once

#include "platform/core/Error.h"

// A failure of the statistics export; the message is German and meant for the user.
class Exportfehler : public tarvex::Error
{
public:
    using tarvex::Error::Error;
};
