#pragma once

#include <QDate>
#include <QString>

#include <functional>

class Datensatz;

// Whether another record, not soft-deleted, has a seal for this VIN on this day.
using DoppelterPruefnachweis = std::function<bool(const QString& vin, const QDate& datum)>;

// The checks of a new inspection record before it is stored, in their order. A warning ends the check, a
// question answered No as well; both leave the record as it is. When every check passes, the record is
// prepared for storing (no validity month, KeinMangel set) and the answer is true. A soft-deleted record is
// not checked.
bool PruefnachweisPruefen(Datensatz& datensatz, bool panelEZSichtbar, const DoppelterPruefnachweis& doppelt);
