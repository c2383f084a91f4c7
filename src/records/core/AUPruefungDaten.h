#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Database;
class DataSet;
class Table;
}

// The Euroklasse of an emission key in emissionsklassen (exact match), if the table has the key.
std::optional<int> EuroklasseSuchen(db::Database& db, const QString& schluessel);

// The responsible persons with a valid training for a vehicle type on a day, as "Name, Vorname" (the
// surname alone without a first name), in name order. A type whose Codes row names no training kind
// qualifies nobody.
QStringList VerantwortlichePersonen(db::Database& db, const QString& fahrzeugArt, const QDate& tag);

// Whether a record, not soft-deleted, with a seal exists for exactly this VIN on this day.
bool PruefnachweisMitSiegelVorhanden(db::Database& db, const QString& vin, const QDate& datum);

// Stores a new record: a new AUPruefung row with every field of the new record (without a validity month,
// with KeinMangel by its defects), appended through the open table pruefung, and the stock journal's booking
// of the evidence seal used when it has one, in one transaction. Answers the new row's ID, the table's
// current row; on an error nothing is stored, the new record is unchanged and the table is read again.
int PruefnachweisEintragen(db::Table& pruefung, const db::DataSet& neu);

// Marks a record as soft-deleted and undoes its uses in the stock journal (its journal rows go, its numbered
// seals are free again), in one transaction.
void PruefnachweisAlsGeloeschtMarkieren(db::Database& db, int id);
