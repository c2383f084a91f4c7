#pragma once

#include <QString>

namespace tarvex {

// Moves the file over the target in one step; the moved file takes the rights of the file it replaces (a data
// folder may be shared by several users). Across file systems it is copied beside the target, the copy renamed
// into place and the file removed, so that a move ended by force leaves the source or the whole target. False
// when it fails.
bool moveFile(const QString& source, const QString& target);

// What a failed moveFile tells the user, in German.
QString moveFailure(const QString& target);

// Writes the folder's entries (new, renamed and removed files) to the disk.
void syncFolder(const QString& folder);

} // namespace tarvex
