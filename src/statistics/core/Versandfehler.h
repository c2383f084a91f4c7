#pragma once

#include "platform/core/Error.h"

// A failure while the statistics are prepared or sent; the message is German and meant for the user.
class Versandfehler : public tarvex::Error
{
public:
    using tarvex::Error::Error;
};
