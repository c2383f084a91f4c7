#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>

// Which entries besides plain files a listing takes in (plain files are always listed).
enum class DateiAttribut {
    Verzeichnisse = 0x1,
    Versteckte = 0x2,
};
Q_DECLARE_FLAGS(DateiAttribute, DateiAttribut)
Q_DECLARE_OPERATORS_FOR_FLAGS(DateiAttribute)

// Appends to liste the names (without folder) of the entries that match the mask, a folder followed by a
// file-name pattern with * and ? ("Daten/*.dat", letter case ignored; "*.*" takes every name). True when
// at least one entry matched.
bool DateienAuflisten(const QString& maske, DateiAttribute attribute, QStringList& liste);

// pfad without one trailing separator; "/" stays as it is.
QString BackslashEntfernen(const QString& pfad);
// ordner with a trailing "/" (added only when it has none).
QString MitSchraegstrich(const QString& ordner);

// The folders VerzeichnisLoeschen refuses: an empty path, the root folder and the home folder, also when
// reached through a link or "..".
bool VerzeichnisGeschuetzt(const QString& ordner);

// Deletes every entry of ordner. With rekursiv, subfolders are emptied the same way (with the same flags),
// otherwise a subfolder counts as an entry that could not be deleted. With beiFehlerAbbrechen the first
// failure stops the work; with ordnerSelbst the folder is removed too when nothing failed. Symbolic links
// are deleted as links, never followed. False for a protected folder (VerzeichnisGeschuetzt), which is left
// alone. True when nothing failed.
bool VerzeichnisLoeschen(const QString& ordner, bool beiFehlerAbbrechen, bool rekursiv, bool ordnerSelbst);
