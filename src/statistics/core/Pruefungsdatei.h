#pragma once

#include <QString>

class QIODevice;

namespace db {
class Database;
}

inline constexpr const char* PruefungsdateiName = "pruefung.csv";

// The vehicle identification number with its last three characters replaced by "X"; a number of one to
// three characters becomes "X" throughout.
QString FahrzeugIdentNrMaskieren(const QString& nummer);

// A column's text made fit for one field of a line: ";" becomes ",", a line break (CR or LF, with one
// directly following CR or LF) becomes "/".
QString CsvTextBereinigen(const QString& text);

// Writes every AUPruefung row of the inspection year, soft-deleted ones included, in the table's order with
// every column in its order, in Windows-1252: a header of the column names joined by ";", then one line per
// row, each line ending with CR LF. The first column goes as it is; the others are cleaned, and
// FahrzeugKennzeichen and Person are left empty and FahrzeugIdentNr masked, so that no vehicle or person
// can be told from the file. Throws db::Error when the table cannot be read, Exportfehler when the
// file cannot be written.
void PruefungsdateiSchreiben(db::Database& datenbank, int jahr, QIODevice& ziel);
