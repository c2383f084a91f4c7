#pragma once

#include <QStringList>

namespace db {
class Database;
}

// Brings a data folder up to what the table catalogue of this program version adds beyond the changes of
// the upgrade steps: missing tables, missing columns of existing tables, missing indexes, and indexes whose
// stored form (fields, order, case, collation) differs from the catalogue's, which are built anew. Nothing
// else that exists is changed or removed. The tables of the installation's code database are left alone.
namespace Katalogabgleich {

// What the data folder lacks, one line each ("Tabelle X", "Feld X.Y", "Index X.Y"; a changed index counts
// as missing).
QStringList Luecken(db::Database& AUDaten);

// Adds what is missing and builds changed indexes anew. Throws db::Error when something cannot be added.
void Ergaenzen(db::Database& AUDaten);

} // namespace Katalogabgleich
