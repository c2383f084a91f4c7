#pragma once

#include "TestServer.h"

#include <QList>

#include <functional>
#include <mutex>

namespace nettest {

// What one connection brought, recorded as it arrives.
struct SmtpSession
{
    QByteArray ehlo;
    QByteArray user;
    QByteArray password;
    QByteArray mailFrom;
    QList<QByteArray> recipients;
    QByteArray data; // the message with dot-stuffing undone, without the final "."; empty until the "." came
    QList<QByteArray> commands; // every command word as it came, in order ("EHLO", "MAIL", ..., "QUIT")
    qint64 dataBytes = 0;       // bytes of the message taken so far, whether or not its end came
};

struct SmtpBehaviour
{
    QByteArray auth;     // the AUTH mechanism offered ("PLAIN", "LOGIN"); none when empty
    bool refuseLogin = false;
    QByteArray hangUpAt; // the command (or "GREETING") at which the server hangs up unanswered
    QByteArray refuseAt; // the command answered with 550
    // An honest slow server: the first `slowAnswers` answers (the greeting first) come after this delay.
    std::chrono::milliseconds answerDelay{0};
    int slowAnswers = 0;
    // The answer to the end of the mail, after its own delay.
    QByteArray endAnswer = "250 OK queued";
    std::chrono::milliseconds endDelay{0};
};

// An answer the server holds back: it says nothing, drips its lines a byte a second, or sends continuation
// lines without end (twenty a second), until the client hangs up.
struct SmtpStall
{
    enum class Mode { Silent, Drip, Endless };
    QByteArray at; // "GREETING", the command whose answer stalls, or "." for the end of the mail; none when empty
    Mode mode = Mode::Silent;
};

// A mail server speaking enough SMTP for a client: EHLO, optional AUTH, MAIL, RCPT, DATA, QUIT.
class SmtpServer : public TestServer
{
public:
    explicit SmtpServer(SmtpBehaviour behaviour = {}, SmtpStall stall = {});
    ~SmtpServer() override;

    QList<SmtpSession> sessions() const;

protected:
    void serve(Connection& connection) override;

private:
    bool login(Connection& connection, const QList<QByteArray>& words);
    // Waits as an honest slow server does before its next answer; false when the server stops.
    bool beforeAnswer();
    void stall(Connection& connection, const QByteArray& code);
    void record(const std::function<void(SmtpSession&)>& change);

    SmtpBehaviour m_behaviour;
    SmtpStall m_stall;
    mutable std::mutex m_mutex;
    QList<SmtpSession> m_sessions;
    int m_answers = 0;
};

} // namespace nettest
