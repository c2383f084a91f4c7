#pragma once

#include <QString>

#include <optional>

// The first line of a version file (Daten/version.dat), without its line end and untrimmed, cut after 64
// characters, so that a broken or hostile file costs neither memory nor room on the screen. None when the
// file cannot be read or is no version file: not a regular file (a pipe or device is never waited for), or
// larger than 4 KB.
std::optional<QString> VersionsdateiErsteZeile(const QString& versionDatei);
