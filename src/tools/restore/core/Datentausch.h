#pragma once

#include <QString>
#include <QStringList>

// Checks a database unpacked into the staging folder before it may replace the data: it must be a database
// that passes the engine's integrity check and a data file of this program that its next start can bring up to
// date: the inspection records (AUPruefung) and every other table of the catalogue kept in the data file, each
// with its fields but those the upgrade adds. A hot journal beside it is rolled back first. Answers the German
// reason for refusing it, empty when it is sound.
QString DatenbankPruefen(const QString& Datei);

// Puts the staged database in place of Datenordner/tarvex.db: under the engine's exclusive lock on the old
// database (so no program is writing and no journal of it is hot), the old journal files are removed and the
// staged file is renamed over the old one, one atomic step: whatever happens, the folder holds the old or
// the new database. Answers the German reason of a failure, empty on success.
QString DatenbankEinsetzen(const QString& Gestaged, const QString& Datenordner);

// The name of the file in the folder whose name equals Dateiname ignoring letter case (Dateiname itself when it
// is there or none is).
QString NameImOrdner(const QString& Ordner, const QString& Dateiname);

// Moves the files into the folder, each replacing the file of the same name, letter case ignored, under that
// file's name, in one atomic step (a copy beside the target and a rename when the folder is on another file
// system). Answers the German reason of a failure, empty on success.
QString DateienEinsetzen(const QStringList& Dateien, const QString& Ordner);

// Writes the folder's entries (new and renamed files) to the disk.
void OrdnerSichern(const QString& Ordner);
