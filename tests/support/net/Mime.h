#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace nettest {

// A mail as the test servers receive it, taken apart for checking.
struct MimePart
{
    QMap<QByteArray, QByteArray> headers; // names in lower case, folded lines joined
    QByteArray body;
};

// The headers and body of a message or of one part.
MimePart parsePart(const QByteArray& raw);
// The parts of a multipart message; the text before the first part goes to preamble.
QList<MimePart> subparts(const MimePart& message, QByteArray* preamble);
// The text of a header with its RFC 2047 words decoded.
QString decoded(const QByteArray& header);
QByteArray fromQuotedPrintable(const QByteArray& encoded);

} // namespace nettest
