#pragma once

#include <QStringList>

namespace db {
class Database;
class Table;
}

// The program's tables in their fixed order and spelling; with extensions, every table once per extension
// ("AUPruefung.DAT"). Replaces the list's contents.
void TabellenListe(QStringList& Liste, const QStringList& Endungen = {});

// Whether another program or connection has one of the program's tables open, so that the caller cannot
// have them to itself; false at once, testing nothing, when Pruefen is false. Closes every data set of the
// database first (the caller reopens what it needs) - unless one is being edited: then nothing is closed
// and the answer is "in use". Any failure of the test counts as "in use".
bool TabellenExklusivPruefen(db::Database& datenbank, bool Pruefen);

// Opens the table; when that fails for another reason than a lock, rebuilds its indexes (errors of the
// repair are ignored) and opens it once more, and a second failure goes to the caller.
void TabelleOeffnenMitReparatur(db::Table& Tabelle);
