#pragma once

#include "import/core/ImportOptionen.h"

#include <QString>

#include <optional>

namespace im {

// The [KFZSiegel] settings of tarvex.Ini in the program folder, read once when the main window is created;
// a flag is on exactly when its value is "J" (Verwalten "J", the others "N" when absent).
SiegelOptionen SiegelOptionenLesen(const QString& programmverzeichnis);

// The status line: "Version " and the trimmed first line of Daten/version.dat; nothing when the file is
// missing or has no line.
std::optional<QString> Versionszeile(const QString& programmverzeichnis);

} // namespace im
