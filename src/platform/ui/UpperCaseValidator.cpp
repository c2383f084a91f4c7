#include "platform/ui/UpperCaseValidator.h"

namespace ui {

QValidator::State UpperCaseValidator::validate(QString& input, int& pos) const
{
    pos = int(input.left(pos).toUpper().size());
    input = input.toUpper();
    return Acceptable;
}

} // namespace ui
