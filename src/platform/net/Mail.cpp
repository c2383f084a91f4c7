/*
 * Builds a mail as one block of MIME bytes and hands it to an SMTP transfer. Header values go
 * through headerText, which keeps them on one logical line and encodes what is not ASCII; the body
 * goes through crlfLines and then, if need be, quotedPrintable. Addresses pass checkedAddress both
 * for the header lines and for the SMTP envelope. sendMail builds the whole message before it
 * creates the transfer, so a bad address throws before anything is sent.
 */
#include "platform/net/Mail.h"

#include "platform/net/Transfer.h"

#include <QRandomGenerator>
#include <QStringList>

#include <memory>

namespace net {

namespace {

// Longest line SMTP carries, without its CR LF.
constexpr qsizetype kMaxLine = 998;
// Bytes of UTF-8 per encoded word: 45 bytes give 60 base64 characters, 72 with "=?UTF-8?B?" and "?=".
constexpr qsizetype kWordBytes = 45;

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (uchar(c) >= 0x80)
            return false;
    return true;
}

// Text with CR LF line ends, in UTF-8.
QByteArray crlfLines(const QString& text)
{
    QString lines = text;
    // Down to bare LF first, so that a CR LF pair does not become two line ends: "a\r\nb\rc" turns
    // into "a\nb\nc" and then "a\r\nb\r\nc".
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return lines.replace(u'\n', QStringLiteral("\r\n")).toUtf8();
}

// RFC 2047 B encoding in words of whole characters, folded onto continuation lines.
QByteArray encodedWords(const QByteArray& utf8)
{
    QList<QByteArray> words;
    for (qsizetype start = 0; start < utf8.size();) {
        qsizetype end = std::min(start + kWordBytes, utf8.size());
        // Steps back while the next word would begin with a UTF-8 continuation byte. With 44 ASCII
        // letters and a two-byte "ä", end goes from 45 to 44 and the "ä" moves whole into the
        // second word. A character has at most four bytes, so each word still gets some.
        while (end < utf8.size() && (uchar(utf8[end]) & 0xC0) == 0x80)
            --end;
        words.append("=?UTF-8?B?" + utf8.mid(start, end - start).toBase64() + "?=");
        start = end;
    }
    return words.join("\r\n ");
}

// A header value on one line: a line break in it would start a header of its own.
QByteArray headerText(const QString& text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    const QByteArray utf8 = line.toUtf8();
    // mailbox() and parameter() tell the encoded form by its leading "=?".
    return isAscii(utf8) ? utf8 : encodedWords(utf8);
}

QByteArray quoted(QByteArray text)
{
    // Backslashes first: the other way round, the backslash put before a quote would itself be
    // doubled, and the quote would end the string.
    return '"' + text.replace('\\', "\\\\").replace('"', "\\\"") + '"';
}

QByteArray checkedAddress(const QString& address)
{
    const QByteArray bytes = address.trimmed().toUtf8();
    bool fits = bytes.count('@') == 1 && !bytes.startsWith('@') && !bytes.endsWith('@') && isAscii(bytes);
    // Leaves out blanks, control characters and the characters that have a meaning in address
    // lists, so a line break cannot get into a header line or the envelope either.
    for (const char c : bytes)
        fits = fits && uchar(c) > 0x20 && c != 0x7F && !QByteArrayView("<>,;\"()[]\\").contains(c);
    if (!fits)
        throw NetError(NetError::Kind::Invalid, QStringLiteral("Die E-Mail-Adresse \"%1\" ist ungültig.").arg(address));
    return bytes;
}

QByteArray mailbox(const MailAddress& mailAddress)
{
    const QByteArray address = checkedAddress(mailAddress.address);
    const QByteArray name = headerText(mailAddress.name.trimmed());
    if (name.isEmpty())
        return address;
    // Encoded words are not decoded inside quotes, so they stand bare.
    return (name.startsWith("=?") ? name : quoted(name)) + " <" + address + '>';
}

// A MIME parameter; a value outside plain ASCII goes in the RFC 2231 form.
QByteArray parameter(const QByteArray& name, const QString& value)
{
    const QByteArray utf8 = headerText(value);
    if (!utf8.startsWith("=?"))
        return name + '=' + quoted(utf8);
    // Encodes the value itself, not the encoded words: "ä.txt" as filename gives
    // filename*=UTF-8''%C3%A4.txt.
    return name + "*=UTF-8''" + value.toUtf8().toPercentEncoding();
}

QByteArray quotedPrintable(const QByteArray& crlfText)
{
    static const char hex[] = "0123456789ABCDEF";
    QList<QByteArray> lines;
    for (const QByteArray& line : crlfText.split('\n')) {
        const QByteArray bytes = line.endsWith('\r') ? line.chopped(1) : line;
        QByteArray encoded;
        qsizetype column = 0;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const uchar c = uchar(bytes[i]);
            const bool blank = c == ' ' || c == '\t';
            // A blank at the end of a line is encoded, since mail servers may strip it there: "a=b
            // " becomes "a=3Db=20".
            const bool literal = (c >= 33 && c <= 126 && c != '=') || (blank && i + 1 < bytes.size());
            QByteArray piece(1, char(c));
            if (!literal)
                piece = QByteArray("=") + hex[c >> 4] + hex[c & 15];
            // Leaves room for the "=" of the soft line break, 76 characters in all. A piece is
            // never split: "=3D" still fits at column 72, but at 73 it starts a new line.
            if (column + piece.size() > 75) {
                encoded += "=\r\n";
                column = 0;
            }
            encoded += piece;
            column += piece.size();
        }
        lines.append(encoded);
    }
    return lines.join("\r\n");
}

QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray base64 = data.toBase64();
    QList<QByteArray> lines;
    // 76 characters are 57 bytes of data; empty data gives no line.
    for (qsizetype start = 0; start < base64.size(); start += 76)
        lines.append(base64.mid(start, 76));
    return lines.join("\r\n");
}

// The text part's headers and body.
QByteArray textPart(const QString& text)
{
    const QByteArray bytes = crlfLines(text);
    bool plain = isAscii(bytes);
    for (const QByteArray& line : bytes.split('\n'))
        plain = plain && line.size() <= kMaxLine + 1;
    return "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: "
           + (plain ? "7bit\r\n\r\n" + bytes : "quoted-printable\r\n\r\n" + quotedPrintable(bytes));
}

QByteArray randomBoundary()
{
    QByteArray random(12, Qt::Uninitialized);
    // Three quint32 fill exactly the 12 bytes; the two sizes have to change together. In a 7bit
    // text, which may contain "=_", the random digits are what keeps the boundary apart.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(random.data()), 3);
    // "=_" occurs neither in base64 nor in quoted-printable.
    return "=_" + random.toHex();
}

} // namespace

QByteArray mimeMessage(const MailMessage& message, const QDateTime& date)
{
    if (message.to.isEmpty())
        throw NetError(NetError::Kind::Invalid, QStringLiteral("Die E-Mail hat keinen Empfänger."));
    QList<QByteArray> recipients;
    for (const MailAddress& to : message.to)
        recipients.append(mailbox(to));

    QByteArray mime = "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + "\r\n"
                      + "From: " + mailbox(message.from) + "\r\n"
                      + "To: " + recipients.join(",\r\n ") + "\r\n"
                      + "Subject: " + headerText(message.subject) + "\r\n"
                      + "MIME-Version: 1.0\r\n";
    if (!message.mailer.isEmpty())
        mime += "X-Mailer: " + headerText(message.mailer) + "\r\n";
    if (message.attachments.isEmpty())
        return mime + textPart(message.text) + "\r\n";

    const QByteArray boundary = randomBoundary();
    mime += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    if (!message.preamble.isEmpty())
        mime += crlfLines(message.preamble) + "\r\n";
    // The line break before a boundary belongs to the boundary, so the one added after each part
    // does not become part of its content.
    mime += "\r\n--" + boundary + "\r\n" + textPart(message.text) + "\r\n";
    for (const MailAttachment& attachment : message.attachments)
        mime += "--" + boundary + "\r\n"
                + "Content-Type: application/octet-stream; " + parameter("name", attachment.fileName) + "\r\n"
                + "Content-Transfer-Encoding: base64\r\n"
                + "Content-Disposition: attachment; " + parameter("filename", attachment.fileName) + "\r\n\r\n"
                + base64Lines(attachment.data) + "\r\n";
    return mime + "--" + boundary + "--\r\n";
}

void sendMail(const MailMessage& message, const SmtpOptions& options)
{
    const QString server = options.server.trimmed();
    bool fits = !server.isEmpty();
    // These characters would end the host part of the URL or turn what precedes them into a login.
    // A colon passes, for the port.
    for (const QChar c : server)
        fits = fits && !c.isSpace() && !QStringView(u"/@?#\\").contains(c);
    if (!fits)
        throw NetError(NetError::Kind::Invalid,
                       QStringLiteral("Der Mailserver \"%1\" ist keine gültige Adresse.").arg(server));
    const QByteArray mime = mimeMessage(message, QDateTime::currentDateTime());

    detail::Transfer transfer(detail::Protocol::Smtp, QStringLiteral("smtp://") + server, options.timeout,
                              options.abort, options.progress, options.caFile);
    // libcurl keeps only the pointer to this list, so it has to live until perform() is done. The
    // option strings below are copied, so temporaries will do for them.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients(nullptr, &curl_slist_free_all);
    // Appending returns the head of the list, so ownership leaves the pointer and comes back with
    // each recipient.
    for (const MailAddress& to : message.to)
        recipients.reset(curl_slist_append(recipients.release(), ('<' + checkedAddress(to.address) + '>').constData()));
    CURL* easy = transfer.easy();
    curl_easy_setopt(easy, CURLOPT_MAIL_FROM, ('<' + checkedAddress(message.from.address) + '>').constData());
    curl_easy_setopt(easy, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(easy, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    if (!options.user.isEmpty()) {
        curl_easy_setopt(easy, CURLOPT_USERNAME, options.user.toUtf8().constData());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, options.password.toUtf8().constData());
    }
    transfer.setUpload(mime);
    transfer.perform();
}

} // namespace net
