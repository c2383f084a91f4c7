#pragma once

#include <QByteArray>
#include <QString>

// Update programs are signed with the maker's Ed25519 key: beside each update program the server keeps
// its detached signature, the 64 bytes that "openssl pkeyutl -sign -rawin" writes.

// The public key built into the program (PEM), against which every update program is checked.
QByteArray UpdateSchluessel();

// Whether Signatur is a valid Ed25519 signature of Daten under the public key (PEM).
bool SignaturPruefen(const QByteArray& Daten, const QByteArray& Signatur, const QByteArray& SchluesselPem);

// Whether the file's content carries the signature under the public key; false also when it cannot be read.
bool UpdateProgrammPruefen(const QString& Datei, const QByteArray& Signatur,
                           const QByteArray& SchluesselPem = UpdateSchluessel());
