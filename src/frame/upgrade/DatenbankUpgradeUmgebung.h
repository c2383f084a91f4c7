#pragma once

#include <QString>

#include <functional>

namespace db {
class Database;
class Table;
} // namespace db

// What the structure check, the upgrade and its backup use of the data module that owns the connection.
struct DatenbankUpgradeUmgebung
{
    db::Database& AUDaten;
    // The folder of the program file (its ini files go into the backup).
    QString Programmverzeichnis;
    // Opens a table; when that fails, repairs it once and opens it again (errors go to the caller).
    std::function<void(db::Table&)> TabelleOeffnenMitReparatur;
    // Closes the data sets of AUDaten and tests that no other program uses a table: true when one is in use.
    std::function<bool()> TabellenExklusivPruefen;
    // Shows why a backup folder cannot be reached and answers false then.
    std::function<bool(const QString& Pfad)> SicherungspfadMeldung;
    // The memo text of a row of Codes.
    std::function<QString(const QString& Typ, const QString& TextKurz)> CodeMemoLesen;
};
