#pragma once

#include "platform/zip/Entry.h"

#include <QString>

namespace db {
class Database;
}

// Zips the import tool's pass-through log LOGIM into the archive at zipPfad (replaced when it exists) as
// the entries "logim.dat", the table without its BLOB column, and "logim.blb", the BLOB column; each is a
// SQLite file with the one table LOGIM, and a row of one file has the row id of its row in the other.
// The percentage done goes to fortschritt. Throws Exportfehler when the log cannot be read or the archive
// cannot be written; an archive that existed stays as it was then.
void ImportprotokollZippen(db::Database& datenbank, const QString& zipPfad,
                           const archive::ProgressCallback& fortschritt = {});

// The two files of the archive above, written into the given paths. Throws Exportfehler or db::Error.
void ImportprotokollDateienSchreiben(db::Database& datenbank, const QString& datPfad, const QString& blbPfad);

// The table AUPruefung as the one table of a new SQLite file. Throws Exportfehler or db::Error.
void PruefungstabelleSchreiben(db::Database& datenbank, const QString& pfad);
