#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

namespace ini {
class IniFile;
}

// Reversible scrambling of the passwords kept in tarvex.Ini: each character's Windows-1252 byte XOR the key
// byte at the same position, written as two upper-case hex digits. This hides a password from a glance at
// the file; it is no encryption.

// The key: [Proxy] passwordKey of tarvex.Ini, or the installation's standard key when that is empty.
QByteArray Passwortschluessel(const ini::IniFile& tarvexIni);

// The trimmed password scrambled; empty for an empty password and for one that is longer than the key or
// holds a character outside Windows-1252.
QString PasswortVerschluesseln(const QString& passwort, const QByteArray& schluessel);
// The reverse; empty when the trimmed text is not pairs of upper-case hex digits or decodes to more
// characters than the key has.
QString PasswortEntschluesseln(const QString& text, const QByteArray& schluessel);

// The value of a text of digits and upper-case letters A to F; empty for any other character, an empty text
// or a value beyond int.
std::optional<int> HexWertLesen(QStringView text);
