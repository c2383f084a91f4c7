#pragma once

#include "platform/net/NetError.h"
#include "platform/net/Progress.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <atomic>
#include <chrono>

namespace net {

struct MailAddress
{
    QString address;
    QString name; // display name, may be empty
};

struct MailAttachment
{
    QString fileName;
    QByteArray data;
};

// A mail. Without attachments it is one text part; with attachments it is multipart/mixed with the text
// as the first part and the preamble as the text that readers without MIME show.
struct MailMessage
{
    MailAddress from;
    QList<MailAddress> to;
    QString subject;
    QString text;
    QList<MailAttachment> attachments;
    QString preamble;
    QString mailer; // the X-Mailer header, none when empty
};

// The message as it goes over the wire: CR LF line ends, names and subject encoded per RFC 2047, the
// text 7bit when it is plain ASCII with short lines, otherwise UTF-8 quoted-printable, attachments base64.
// Throws NetError (Invalid) for an address that cannot be sent to.
QByteArray mimeMessage(const MailMessage& message, const QDateTime& date);

struct SmtpOptions
{
    QString server; // host name, optionally with ":port" (default 25)
    QString user;   // login when not empty
    QString password;
    std::chrono::milliseconds timeout{60000};
    const std::atomic<bool>* abort = nullptr;
    ProgressCallback progress; // `sent` of `sendTotal`, the size of the message
    // A file of trusted certificates in place of the system's store; empty: the system's store.
    QString caFile;
};

// Sends the mail, blocking the calling thread (progress is reported on it meanwhile), with STARTTLS when the
// server offers it. Throws NetError, with the time-out and the abort flag as for HTTP (Http.h); every reply of
// the server, also its greeting, has to be complete within the time-out, however long the whole takes. The end
// of the mail goes out only once the server has taken all of it: a mail stopped or timed out before that never
// reaches the server whole (the connection is dropped, and what the server has not taken is discarded); a
// stop after it waits for the server's answer to the mail, which is the outcome, and says no goodbye.
void sendMail(const MailMessage& message, const SmtpOptions& options);

} // namespace net
