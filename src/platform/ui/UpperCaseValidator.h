#pragma once

#include <QValidator>

namespace ui {

// Turns every typed letter into upper case ("ß" becomes "SS"), keeping the cursor after what was typed.
class UpperCaseValidator final : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};

} // namespace ui
