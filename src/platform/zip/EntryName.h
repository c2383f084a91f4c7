#pragma once

#include <QString>

namespace archive {

// The relative path (with "/" separators) an entry name stands for, or an empty string when the
// name is absolute, names a drive or climbs out with "..": such a name could leave the folder
// it is unpacked into. Backslashes count as separators, as Windows tools write them.
QString safeRelativePath(const QString& entryName);

} // namespace archive
