#pragma once

#include <QString>
#include <QVariant>

namespace report {

// How a value of a pipeline is printed: empty as nothing, dates as dd.MM.yyyy, numbers with a
// decimal comma. `format` is a date format for dates (also for ISO date text, the form dates are
// stored in); `decimals` (when not negative) fixes the decimals of a number.
QString formatValue(const QVariant& value, const QString& format = {}, int decimals = -1);

} // namespace report
