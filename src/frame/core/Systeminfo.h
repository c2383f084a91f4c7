#pragma once

#include <QString>
#include <QUrl>

namespace db {
class Database;
}
namespace ini {
class IniFile;
}

// The counts of the system information, each over the records that are not deleted.
struct Systeminfozahlen
{
    int Pruefprotokolle = 0;    // inspection records
    int ProtokolleInArbeit = 0; // import records waiting in the import tool (0 without its table)
    int Uebergebene = 0;        // inspection records that came from the import tool
    // Records from 2010 on, not of a motorcycle type, that were booked with an inspection sticker of a
    // valid month where a seal was due.
    int Fehlbuchungen = 0;
};

Systeminfozahlen SysteminfozahlenErmitteln(db::Database& datenbank);

// The condition on `AUPruefung` of those wrong bookings (the rows that the stock rebooking takes over): not
// deleted (an empty flag counts as not deleted), from 2010-01-01 on, a vehicle type that does not begin
// with "Kraftrad" (letter case ignored), a sticker assigned and a sticker month other than 0 or empty.
QString FehlbuchungenBedingung();

// Where the import tool takes its results from, by [DirImport] UseDirImport and [ASA] UseASA of its ini
// file (each on when it is exactly "Y"), and the import folder when the folder import is on.
struct Importquelle
{
    QString Text;
    QString Verzeichnis;
};

Importquelle ImportquelleLesen(const ini::IniFile& importIni);

// The maker's service page on the web with the first four parts of the company's AU control number.
QUrl ServicebereichAdresse(db::Database& datenbank);
