#pragma once

#include <QString>

#include <optional>

// How long ago the last backup was made, from the stored backup date (day, month and four-digit year
// separated by points). A text that gives no date reads as "no backup yet".
QString LetzteSicherungText(const QString& SicherungDatum);

// What cannot be reached of a backup folder: empty when the folder exists. A path that is not absolute
// cannot be reached (it would depend on the working folder).
std::optional<QString> SicherungspfadUnerreichbar(const QString& Pfad);

// The warning about an unreachable backup folder, naming what cannot be reached.
QString SicherungspfadMeldungText(const QString& Unerreichbar, bool MitFehlerzeile);

// Checks that the backup folder can be reached; otherwise shows the warning and answers false.
bool SicherungspfadMeldung(const QString& Pfad, bool MitFehlerzeile);
