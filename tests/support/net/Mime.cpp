/*
 * Takes received mails apart so that tests can compare their contents. parsePart splits headers
 * from body, and subparts cuts a multipart body at its boundary and runs parsePart on each piece.
 * Bodies stay encoded until the test decodes them.
 */
#include "support/net/Mime.h"

#include <QRegularExpression>

namespace nettest {

MimePart parsePart(const QByteArray& raw)
{
    MimePart part;
    const qsizetype end = raw.indexOf("\r\n\r\n");
    QByteArray last;
    for (const QByteArray& line : raw.left(end).split('\n')) {
        const QByteArray text = line.endsWith('\r') ? line.chopped(1) : line;
        // A line that starts with a blank or tab continues the header before it, whose name is
        // still in last.
        if (text.startsWith(' ') || text.startsWith('\t')) {
            part.headers[last] += text;
            continue;
        }
        last = text.left(text.indexOf(':')).toLower();
        part.headers[last] = text.mid(text.indexOf(':') + 1).trimmed();
    }
    part.body = raw.mid(end + 4);
    return part;
}

QList<MimePart> subparts(const MimePart& message, QByteArray* preamble)
{
    const QRegularExpression boundaryPattern("boundary=\"([^\"]+)\"");
    const QByteArray boundary =
        "--" + boundaryPattern.match(QString::fromUtf8(message.headers.value("content-type"))).captured(1).toUtf8();
    QList<QByteArray> pieces;
    qsizetype at = message.body.indexOf(boundary);
    *preamble = message.body.left(at);
    while (at >= 0) {
        const qsizetype start = at + boundary.size();
        // The line break before a boundary belongs to the boundary, not to the part. With the
        // boundary --b and the body "--b\r\nX\r\n--b--", start is 3 and at becomes 6, so the piece
        // is the one byte at 5, "X".
        at = message.body.indexOf("\r\n" + boundary, start);
        // Two hyphens after the boundary mark the end of the last part.
        if (message.body.mid(start, 2) == "--")
            break;
        pieces.append(message.body.mid(start + 2, at - start - 2));
        at = at < 0 ? -1 : at + 2;
    }
    QList<MimePart> parts;
    for (const QByteArray& piece : pieces)
        parts.append(parsePart(piece));
    return parts;
}

QString decoded(const QByteArray& header)
{
    // The last group swallows whitespace between two encoded words, so "=?UTF-8?B?QQ==?=
    // =?UTF-8?B?Qg==?=" gives "AB"; a blank before plain text stays. Words in another charset or
    // encoding are left as they came.
    static const QRegularExpression word("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?=(\\s+(?==\\?))?");
    QString text = QString::fromUtf8(header);
    QString result;
    qsizetype at = 0;
    for (auto match = word.globalMatch(text); match.hasNext();) {
        const auto m = match.next();
        result += text.mid(at, m.capturedStart() - at)
                  + QString::fromUtf8(QByteArray::fromBase64(m.captured(1).toLatin1()));
        at = m.capturedEnd();
    }
    return result + text.mid(at);
}

QByteArray fromQuotedPrintable(const QByteArray& encoded)
{
    QByteArray text = encoded;
    // Soft line breaks must go first, or the loop would take their CR LF for hex digits.
    text.replace("=\r\n", "");
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '=') {
            bytes += QByteArray::fromHex(text.mid(i + 1, 2));
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

} // namespace nettest
