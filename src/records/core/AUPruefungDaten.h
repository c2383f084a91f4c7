#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Datensatz;

namespace db {
class Database;
class DataSet;
}

// The Euroklasse of an emission key in emissionsklassen (exact match), if the table has the key.
std::optional<int> EuroklasseSuchen(db::Database& db, const QString& schluessel);

// The responsible persons with a valid training for a vehicle type on a day, as "Name, Vorname" (the
// surname alone without a first name), in name order. A type whose Codes row names no training kind
// qualifies nobody.
QStringList VerantwortlichePersonen(db::Database& db, const QString& fahrzeugArt, const QDate& tag);
// The same for the training kinds of a bit set (see SchulungGueltigBedingung); nobody for an empty set.
QStringList VerantwortlichePersonenMitSchulung(db::Database& db, int schulungsarten, const QDate& tag);

// The condition on Personal that a training of one of the kinds in the bit set (1 petrol, 2 diesel up to 7.5 t,
// 4 diesel over 2.8 t, 8 motorcycles) is due on or after the parameter :Tag; empty for an empty set.
QString SchulungGueltigBedingung(int schulungsarten);

// The vehicle types stored in AUPruefung as the start of a WITH clause that defines the table "arten" of one
// column "art": each type found by one step through an index on FahrzeugArt (not by reading the records),
// ascending, and last a row NULL, which stands for the records without a type. Join further WITH tables with
// ", ", or follow it with a SELECT.
QString GespeicherteFahrzeugarten();

// Whether a record that is not soft-deleted has exactly this vehicle type.
bool NichtGeloeschtePruefungVorhanden(db::Database& db, const QString& fahrzeugArt);

// Whether a record, not soft-deleted, with a seal exists for exactly this VIN on this day.
bool PruefnachweisMitSiegelVorhanden(db::Database& db, const QString& vin, const QDate& datum);

// Appends an AUPruefung row with every field of quelle that the table has (not ID, not calculated fields),
// plate, VIN and key numbers in upper case, lets anpassen change the new row, posts it and books the evidence
// seal it uses, inside the caller's open transaction. Answers the new row's ID.
int PruefungAnlegen(db::Database& db, const db::DataSet& quelle, const std::function<void(Datensatz&)>& anpassen);

// Stores a new record: a new AUPruefung row with every field of the new record (without a validity month,
// with KeinMangel by its defects), and the stock journal's booking of the evidence seal used when it has
// one, in one transaction. Answers the new row's ID; on an error nothing is stored and the new record is
// unchanged.
int PruefnachweisEintragen(db::Database& db, const db::DataSet& neu);

// Marks a record as soft-deleted and undoes its uses in the stock journal (its journal rows go, its numbered
// seals are free again), in one transaction.
void PruefnachweisAlsGeloeschtMarkieren(db::Database& db, int id);
