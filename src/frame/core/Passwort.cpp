/*
 * Turns a password into hex text for the settings file and back, using XOR with a key, so the same
 * key must be used in both directions. The key is fetched first and handed to either conversion,
 * which refuses input by returning an empty string. Decoding reads its digit pairs through the
 * strict hex reader below.
 */
#include "frame/core/Passwort.h"

#include "platform/ini/IniFile.h"
#include "platform/ini/Windows1252.h"

#include <limits>

namespace {

// The standard key of every installation; a site may set its own in the settings file.
constexpr char kStandardschluessel[] = "uP5C!KFrS-1T5fZQdyUK#0D!!jGKXmDs?5rDK%V6hWMlORQuriVf";

} // namespace

QByteArray Passwortschluessel(const ini::IniFile& tarvexIni)
{
    const QString schluessel = tarvexIni.readString(u"Proxy", u"passwordKey");
    return schluessel.isEmpty() ? QByteArray(kStandardschluessel) : schluessel.toUtf8();
}

// Surrounding spaces are dropped before scrambling, so they do not come back on decoding. With the
// key byte "k" (6B), the letter "A" (41) becomes "2A".
QString PasswortVerschluesseln(const QString& passwort, const QByteArray& schluessel)
{
    const QString klartext = passwort.trimmed();
    const auto bytes = ini::toWindows1252(klartext);
    // The key is not repeated, so the password must fit within it; this keeps schluessel[i] in
    // range.
    if (klartext.isEmpty() || !bytes || bytes->size() > schluessel.size())
        return {};
    QString text;
    text.reserve(bytes->size() * 2);
    for (qsizetype i = 0; i < bytes->size(); ++i) {
        const auto wert = static_cast<unsigned char>(bytes->at(i)) ^ static_cast<unsigned char>(schluessel[i]);
        text += QString::asprintf("%02X", wert);
    }
    return text;
}

QString PasswortEntschluesseln(const QString& text, const QByteArray& schluessel)
{
    const QString hex = text.trimmed();
    if (hex.size() % 2 != 0 || hex.size() / 2 > schluessel.size())
        return {};
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        // One bad pair empties the whole result, so no partly decoded password gets out.
        const auto wert = HexWertLesen(QStringView(hex).sliced(i, 2));
        if (!wert)
            return {};
        bytes.append(static_cast<char>(*wert ^ static_cast<unsigned char>(schluessel[i / 2])));
    }
    return bytes.isEmpty() ? QString() : ini::fromWindows1252(bytes);
}

std::optional<int> HexWertLesen(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    qint64 wert = 0;
    for (const QChar c : text) {
        int ziffer;
        if (c >= u'0' && c <= u'9')
            ziffer = c.unicode() - u'0';
        else if (c >= u'A' && c <= u'F')
            ziffer = c.unicode() - u'A' + 10;
        else
            return std::nullopt;
        // Checking the limit after each digit keeps the 64-bit value from overflowing: "7FFFFFFF"
        // still passes, "80000000" does not.
        wert = wert * 16 + ziffer;
        if (wert > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    return static_cast<int>(wert);
}
