#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace ui {

// Whole-number fields keep every key typed: what they cannot take is refused with one of these messages when
// the entry is taken (the field is left, Enter is pressed, the form is stored), never cut or corrected.

// The whole number a text stands for; nothing for text that is none (empty text included).
std::optional<qint64> wholeNumber(const QString& text);

// Why a field for whole numbers from `minimum` to `maximum` does not take the text; nothing when it does.
// `read` is how the field reads a typed number (a year field takes 24 as 2024); empty text is refused.
std::optional<QString> wholeNumberRefusal(const QString& text, qint64 minimum, qint64 maximum,
                                          const std::function<qint64(qint64)>& read = {});

} // namespace ui
