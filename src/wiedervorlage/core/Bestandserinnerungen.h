#pragma once

#include <QDate>

namespace db {
class Database;
}
struct GemeinsameEinstellungen;
class Wiedervorlageliste;

// The stock steps of the reminder list: the stock of evidence seals, vehicle adhesive seals and particulate
// stickers against the warning thresholds of the options (stock is the sum of the journal's counts).

// Step 7, from 2010 on: evidence seals of the current year below WarnungSiegelbestand; in December also
// those of the next year.
void NachweisSiegelErinnern(db::Database& AUDaten, const GemeinsameEinstellungen& Einstellungen, const QDate& Heute,
                            Wiedervorlageliste& Liste);

// Step 8, while the vehicle adhesive seals are managed and their threshold is not -1: all of them below it.
void KfzSiegelErinnern(db::Database& AUDaten, const GemeinsameEinstellungen& Einstellungen, Wiedervorlageliste& Liste);

// Step 11, while the particulate stickers are managed: each colour whose threshold is not -1, at 0 or below,
// or above 0 and below its threshold.
void FeinstaubplakettenErinnern(db::Database& AUDaten, const GemeinsameEinstellungen& Einstellungen,
                                Wiedervorlageliste& Liste);
