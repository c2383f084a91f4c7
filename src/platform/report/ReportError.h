#pragma once

#include "platform/core/Error.h"

#include <QString>

namespace report {

// The information a printout without data gives instead of pages.
inline const QString NoDataText = QStringLiteral("Es sind keine Daten für den\r\nDruck vorhanden");

// Every failure of the report layer: a template that cannot be read, a name the program does not
// offer, an output that cannot be written. The text is German and meant for the user.
class ReportError : public tarvex::Error
{
public:
    using tarvex::Error::Error;
};

} // namespace report
