#pragma once

#include "platform/core/Error.h"

// A result file that cannot be read; the import treats the file as faulty and logs the text.
class ImportFehler : public tarvex::Error
{
public:
    using tarvex::Error::Error;
};
