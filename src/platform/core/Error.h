#pragma once

#include <QString>

#include <stdexcept>

namespace tarvex {

// The base of every exception of the suite that carries a text for the user: German, shown as it stands.
// what() holds the same text in UTF-8.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace tarvex
