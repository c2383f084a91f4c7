#pragma once

#include <QString>

#include <optional>

// The first line of a version file (Daten/version.dat), without its line end and untrimmed. Only the
// file's first 4 KB are read and the line is cut after 64 characters, so that a broken or hostile file
// costs neither memory nor room on the screen. None when the file cannot be opened or is no regular file
// (a pipe or a device is never waited for nor read).
std::optional<QString> VersionsdateiErsteZeile(const QString& versionDatei);
