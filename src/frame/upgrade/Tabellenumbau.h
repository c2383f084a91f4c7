#pragma once

#include "platform/db/Schema.h"

#include <QList>
#include <QString>

namespace db {
class Database;
}

// Changes of a table's shape that SQLite cannot make in place. The table is built anew beside the old one,
// the rows are copied (with their row ids), the old table is replaced, its indexes are created again and
// the counter of its key keeps its value. Run inside a transaction: a failure throws db::Error and leaves
// the rebuild half done until the caller rolls back.
namespace Tabellenumbau {

// Gives existing columns a new type or width (the column keeps its name as stored).
void SpaltenUmdefinieren(db::Database& AUDaten, const QString& tabelle, const QList<db::ColumnDef>& spalten);

// Makes the column the table's primary key: an integer key given by the engine. Rows whose key is empty
// get a new one; equal keys make the change fail.
void PrimaerschluesselSetzen(db::Database& AUDaten, const QString& tabelle, const QString& spalte);

} // namespace Tabellenumbau
