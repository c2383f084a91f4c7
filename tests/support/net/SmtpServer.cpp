/*
 * Plays a mail server that can also refuse, delay, stall or hang up at a chosen point. serve
 * handles a connection from greeting to QUIT: it reads a command, records it, applies the
 * configured misbehaviour and otherwise gives the normal answer. What arrives goes through record
 * into the newest session, under the mutex that sessions() also takes, so a test can look on while
 * the mail is still coming in.
 */
#include "SmtpServer.h"

namespace nettest {

namespace {

QByteArray fromBase64Line(const QByteArray& line)
{
    return QByteArray::fromBase64(line.trimmed());
}

} // namespace

SmtpServer::SmtpServer(SmtpBehaviour behaviour, SmtpStall stall)
    : m_behaviour(std::move(behaviour)), m_stall(std::move(stall))
{
    start();
}

SmtpServer::~SmtpServer()
{
    // Must come before the members go, since serve works on them until the server has stopped.
    stop();
}

QList<SmtpSession> SmtpServer::sessions() const
{
    std::lock_guard lock(m_mutex);
    return m_sessions;
}

void SmtpServer::record(const std::function<void(SmtpSession&)>& change)
{
    std::lock_guard lock(m_mutex);
    // Needs a session in the list, which serve appends first. The change runs with the mutex held,
    // so it must not call record or sessions() itself.
    change(m_sessions.last());
}

// False means the connection failed and serve must end. A refused login or an unknown mechanism
// returns true, so the client may go on with its next command.
bool SmtpServer::login(Connection& connection, const QList<QByteArray>& words)
{
    const QByteArray mechanism = words.value(1).toUpper();
    QByteArray line;
    QByteArray user;
    QByteArray password;
    if (mechanism == "PLAIN") {
        QByteArray credentials = words.value(2);
        // The client may send its credentials along with AUTH or wait for an empty 334 challenge.
        if (credentials.isEmpty()) {
            if (!connection.write("334 \r\n") || !connection.readLine(credentials))
                return false;
        }
        // PLAIN packs three fields separated by NUL bytes: an authorization identity, the user and
        // the password. The first is often empty and is skipped.
        const QList<QByteArray> fields = fromBase64Line(credentials).split('\0');
        user = fields.value(1);
        password = fields.value(2);
    } else if (mechanism == "LOGIN") {
        if (words.size() > 2) {
            user = fromBase64Line(words[2]);
        } else {
            if (!connection.write("334 VXNlcm5hbWU6\r\n") || !connection.readLine(line))
                return false;
            user = fromBase64Line(line);
        }
        if (!connection.write("334 UGFzc3dvcmQ6\r\n") || !connection.readLine(line))
            return false;
        password = fromBase64Line(line);
    } else {
        return connection.write("504 Unrecognized authentication type\r\n");
    }
    record([&](SmtpSession& session) {
        session.user = user;
        session.password = password;
    });
    return connection.write(m_behaviour.refuseLogin ? "535 Authentication credentials invalid\r\n"
                                                    : "235 Authentication successful\r\n");
}

bool SmtpServer::beforeAnswer()
{
    // With slowAnswers at 2, the calls that see 0 and 1 wait, and from the third on the answer
    // comes at once.
    return m_answers++ >= m_behaviour.slowAnswers || pause(m_behaviour.answerDelay);
}

void SmtpServer::stall(Connection& connection, const QByteArray& code)
{
    using namespace std::chrono_literals;
    // The hyphen after the code announces further lines, so the client has to keep reading.
    const QByteArray line = code + "-Bitte warten, der Server ist beschaeftigt\r\n";
    switch (m_stall.mode) {
    case SmtpStall::Mode::Silent:
        return connection.untilHangUp();
    case SmtpStall::Mode::Drip:
        // The index wraps round to the start of the line, so the answer never ends; only a failed
        // write or pause does.
        for (qsizetype i = 0;; i = (i + 1) % line.size())
            if (!connection.write(line.mid(i, 1)) || !pause(1s))
                return;
    case SmtpStall::Mode::Endless:
        while (connection.write(line) && pause(50ms)) {
        }
        return;
    }
}

void SmtpServer::serve(Connection& connection)
{
    {
        std::lock_guard lock(m_mutex);
        m_sessions.append(SmtpSession{});
    }
    // Each connection gets its slow answers afresh.
    m_answers = 0;
    if (m_stall.at == "GREETING")
        return stall(connection, "220");
    if (m_behaviour.hangUpAt == "GREETING" || !beforeAnswer() || !connection.write("220 127.0.0.1 ESMTP test\r\n"))
        return;
    QByteArray line;
    while (connection.readLine(line)) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        const QByteArray command = words.value(0).toUpper();
        record([&](SmtpSession& session) { session.commands.append(command); });
        if (!beforeAnswer())
            return;
        // The command is already recorded here, so a test sees it even when the server hangs up or
        // stalls on it.
        if (command == m_behaviour.hangUpAt)
            return;
        if (command == m_stall.at)
            return stall(connection, "250");
        bool answered = true;
        // A refusal takes the place of the normal handling: a refused RCPT, for example, adds no
        // recipient, and the session goes on.
        if (command == m_behaviour.refuseAt) {
            answered = connection.write("550 Requested action not taken\r\n");
        } else if (command == "EHLO" || command == "HELO") {
            record([&](SmtpSession& session) { session.ehlo = words.value(1); });
            QByteArray reply = "250-127.0.0.1\r\n";
            if (!m_behaviour.auth.isEmpty())
                reply += "250-AUTH " + m_behaviour.auth + "\r\n";
            // The last line has a blank after the code, which ends the reply.
            answered = connection.write(reply + "250 HELP\r\n");
        } else if (command == "AUTH") {
            answered = login(connection, words);
        } else if (command == "MAIL") {
            // Cuts off the 10 characters of "MAIL FROM:", so "MAIL FROM:<a@b>" leaves "<a@b>"; for
            // RCPT it is the 8 of "RCPT TO:".
            record([&](SmtpSession& session) { session.mailFrom = line.trimmed().mid(10); });
            answered = connection.write("250 OK\r\n");
        } else if (command == "RCPT") {
            record([&](SmtpSession& session) { session.recipients.append(line.trimmed().mid(8)); });
            answered = connection.write("250 OK\r\n");
        } else if (command == "DATA") {
            if (!connection.write("354 End data with <CR><LF>.<CR><LF>\r\n"))
                return;
            QByteArray data;
            while (connection.readLine(line) && line != ".\r\n") {
                // The client doubles a dot at the start of a line so that it isn't taken for the
                // end; "..x" becomes ".x" again.
                data += line.startsWith('.') ? line.mid(1) : line;
                record([&](SmtpSession& session) { session.dataBytes = data.size(); });
            }
            // The loop also ends when the connection breaks off. Then data stays empty and only
            // dataBytes tells how much came.
            if (line != ".\r\n")
                return;
            record([&](SmtpSession& session) { session.data = data; });
            if (m_stall.at == ".")
                return stall(connection, "250");
            answered = pause(m_behaviour.endDelay) && connection.write(m_behaviour.endAnswer + "\r\n");
        } else if (command == "QUIT") {
            connection.write("221 Bye\r\n");
            return;
        } else {
            answered = connection.write(command == "RSET" || command == "NOOP" ? "250 OK\r\n"
                                                                                : "502 Command not implemented\r\n");
        }
        if (!answered)
            return;
    }
}

} // namespace nettest
