#pragma once

#include "platform/db/Schema.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {

// Every table of the data folder in its current shape: columns, primary keys and indexes.
namespace Catalogue {

// All tables, in the order of the program's table list.
const QList<TableDef>& Tabellen();
// The program's table list with its fixed spellings (exclusive-use test, backup file list).
QStringList TabellenListe();
// A table by name (case ignored); nullptr when unknown.
const TableDef* Tabelle(const QString& name);
// Whether the upgrade of an older data folder adds the field to the table (names compared ignoring case): the
// fields that came after the tables' first release. A data file of this program holds every other field of
// the catalogue. A field that a later version adds to the catalogue belongs here, so that the backups of the
// versions before it can still be restored.
bool DurchUmstellungErgaenzt(const QString& table, const QString& field);

// Records of older program versions that the structure check looks for at every start, as conditions on the
// columns of the inspection records (they read the import store as well). AUPruefung has a partial index on
// each, so that a query with the same condition finds such records without reading the others:
// a motorcycle record with a sticker but no sticker year;
QString KradOhnePlakettenjahr();
// a passed record from 2010 on without the result of the visual check;
QString SichtpruefungFehlt();
// a record from 2010 on with a visual defect, no defect field marked and no "no defect".
QString KeinMangelFehlt();

// The temporary number tables of the booking dialogs (in the database "Memory"):
// entry layout (numbers taken in) and choice layout (numbers offered or chosen; index TIndex1 on Anzeige,
// case-insensitive, descending when the seal order is "maxzumin").
TableDef InterneNummernEingabe();
TableDef InterneNummernAuswahl(bool absteigend);

} // namespace Catalogue
} // namespace db
