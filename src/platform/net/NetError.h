#pragma once

#include <QString>

#include <stdexcept>

namespace net {

// A transfer that did not complete. The text is German, meant for the user, names the host and what
// failed, and never holds a password.
class NetError : public std::runtime_error
{
public:
    enum class Kind {
        Invalid,     // an address the layer does not send to
        Connect,     // host not found or connection refused
        Timeout,     // no data for longer than the time-out
        Aborted,     // the caller's abort flag was set
        TooLarge,    // the reply is larger than allowed
        Certificate, // the server's certificate is not trusted, or the secure connection failed
        Interrupted, // the connection broke off
        BadReply,    // the server answered something that is not the protocol
        HttpStatus,  // the server answered with an error status
        Login,       // the proxy or the mail server refused the login
        Refused,     // the mail server refused sender, recipient or message
        File,        // the local file could not be written
        Other,
    };

    NetError(Kind kind, const QString& text) : std::runtime_error(text.toStdString()), m_kind(kind) {}
    Kind kind() const { return m_kind; }
    QString text() const { return QString::fromUtf8(what()); }

private:
    Kind m_kind;
};

} // namespace net
