#pragma once

#include "import/core/ImportOptionen.h"

#include <QString>

namespace db {
class Database;
class DataSet;
}

namespace im {

// How an import record left the store (LOGIM AusgangArt).
namespace Ausgang {
inline const QString Uebergeben = QStringLiteral("A");
inline const QString Geloescht = QStringLiteral("L");
} // namespace Ausgang

// Hands an import record over into the inspection records, all in one transaction: the new AUPruefung row
// from the fields of Quelle (the tarveximp row, or the import record screen's record being edited) with
// ImportVerbuchtDatum today and the booking of its evidence seal; the exit of the record's LOGIM row; in the
// automatic path, with vehicle adhesive seals managed by count for the certificate, the booking of one such
// seal (not for motorcycles); and the removal of the import record ImportID. ImportID 0 stands for a record
// begun on the screen without an import record. Answers the new inspection's ID; on an error nothing is
// written, and an import record that no longer exists is refused with db::Error.
int PruefungUebergeben(db::Database& db, const db::DataSet& Quelle, qint64 ImportID, bool Automatisch,
                       const SiegelOptionen& Siegel);

// Closes the LOGIM row of an import record (the one still open when several carry the ID): exit date and
// time now, Art (Ausgang::Uebergeben or Ausgang::Geloescht) and, unless deleted, the new inspection's ID.
// Nothing for ImportID 0 or a record without log row. Joins the caller's transaction.
void LogimAusgangSetzen(db::Database& db, qint64 ImportID, qint64 AUPruefungID, const QString& Art);

} // namespace im
