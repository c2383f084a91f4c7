#pragma once

#include <QString>

#include <stdexcept>

namespace ini {

// A settings file that cannot be written, or a name or value that cannot be stored in one. The text is
// German, meant for the user, and never holds a value.
class IniError : public std::runtime_error
{
public:
    explicit IniError(const QString& text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromUtf8(what()); }
};

} // namespace ini
