#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace net {

// A text reply decoded from UTF-8, without a leading byte-order mark.
QString replyText(const QByteArray& reply);

// The lines of a text, split at CR LF, LF or CR; a line break at the end starts no further line.
QStringList splitLines(QStringView text);

} // namespace net
