#pragma once

#include <QDate>

namespace db {
class Database;
}
struct HaltbarTeiler;
class Wiedervorlageliste;

// The due-date steps of the reminder list: trainings of the staff and services of the test equipment that
// are due shortly or overdue.

// Step 5: per person (by name) and training kind, an overdue repeat training, or one due within the lead
// time (Codes "SchulungAnmeldung"/"AU", months) that is not planned and confirmed.
void SchulungenErinnern(db::Database& AUDaten, const QDate& Heute, Wiedervorlageliste& Liste);

// Step 12: maintenance and calibration of the devices prescribed for the inspection, then of the others.
void PruefgeraeteErinnern(db::Database& AUDaten, const HaltbarTeiler& Teiler, const QDate& Heute,
                          Wiedervorlageliste& Liste);
