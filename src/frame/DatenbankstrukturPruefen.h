#pragma once

#include "frame/upgrade/DatenbankStrukturBefunde.h"
#include "frame/upgrade/DatenbankUpgradeUmgebung.h"

// Checks at every start whether the tables of the data folder have the program's structure (the findings of
// the structure check, and anything the table catalogue adds) and runs the upgrade when anything is out of
// date. False ends the program: the check failed (its reason has been
// shown), the upgrade failed, or the user cancelled it. A fault of the database's files is thrown (db::Error).
bool DatenbankstrukturPruefen(const DatenbankUpgradeUmgebung& umgebung);

// Shows the upgrade dialog with the findings; false when it ended with "Abbrechen".
bool DatenbankUpdateStarten(const DatenbankUpgradeUmgebung& umgebung, const Tabellenbefunde& tabellen,
                            const Geraetebefunde& geraete, const Zusatzanweisungen& anweisungen,
                            const Datenbefunde& daten);
