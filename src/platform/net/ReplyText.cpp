/*
 * Decodes text replies and cuts them into lines.
 */
#include "platform/net/ReplyText.h"

namespace net {

QString replyText(const QByteArray& reply)
{
    QByteArrayView bytes(reply);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    return QString::fromUtf8(bytes);
}

QStringList splitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.sliced(start, i - start).toString());
        // Takes CR LF as one break; otherwise its LF would add an empty line.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Only a rest without a line break is left here: "a\n\nb" gives "a", "" and "b", while "a\n"
    // gives just "a".
    if (start < text.size())
        lines.append(text.sliced(start).toString());
    return lines;
}

} // namespace net
