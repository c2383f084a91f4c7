#pragma once

#include "frame/core/UpdateSignatur.h"
#include "platform/net/Http.h"

#include <QByteArray>
#include <QString>

// One update program to fetch: from the folder address of the server that delivered the version list.
struct Updateauftrag
{
    QString Programmverzeichnis;
    QString Ordneradresse;
    QString Version;
    qint64 Groesse = 0; // from the version list; 0: not known
    QByteArray Schluessel = UpdateSchluessel();
};

enum class Updatefehler {
    Keiner,
    Version,      // the version is no version and cannot name a file
    Uebertragung, // the transfer failed or was cut short
    Abgebrochen,  // the caller's abort flag stopped it
    Groesse,      // the file is not as large as the version list says
    Signatur,     // the file does not carry the maker's signature (or none could be fetched)
    Datei,        // the checked file could not be put in place
};

struct Updateergebnis
{
    Updatefehler Fehler = Updatefehler::Keiner;
    QString Datei;          // the checked update program, ready to start (when there is no error)
    QString Uebertragungstext; // what the network layer said, for Uebertragung
};

// The server's name of the update program: the folder address, "/" when it lacks one, "TarvexUpdate-",
// the version and ".txt". Its signature lies beside it with ".sig" appended.
QString UpdateProgrammAdresse(const QString& Ordneradresse, const QString& Version);

// The local name: "updates/TarvexUpdate-<version>" in the program folder.
QString UpdateProgrammDatei(const QString& Programmverzeichnis, const QString& Version);

// No update program is larger than this, whatever the version list says.
inline constexpr qint64 UpdateHoechstgroesse = qint64(512) * 1024 * 1024;

// Fetches the update program into the folder "updates" under a temporary name (the transfer stops once it
// exceeds the listed size, or UpdateHoechstgroesse; a list that names more is refused at once), checks its
// size and its signature, and only then gives it its own name and makes it executable. A file that fails
// is removed; none is ever executable unchecked. Runs on the calling thread; Optionen bring the proxy, the
// time-out, the abort flag and the progress.
Updateergebnis UpdateHerunterladen(const Updateauftrag& Auftrag, const net::HttpOptions& Optionen);

// Starts the checked update program detached, in its folder; false when it cannot be started.
bool UpdateProgrammStarten(const QString& Datei);
