#pragma once

#include <QString>

namespace db {
class Database;
}

// Zips the import tool's pass-through log LOGIM into the archive at zipPfad (replaced when it exists) as
// the entries "logim.dat", the table without its BLOB column, and "logim.blb", the BLOB column; each is a
// SQLite file with the one table LOGIM, and a row of one file has the row id of its row in the other.
// Throws Exportfehler when the log cannot be read or the archive cannot be written; an archive that
// existed stays as it was then.
void ImportprotokollZippen(db::Database& datenbank, const QString& zipPfad);
