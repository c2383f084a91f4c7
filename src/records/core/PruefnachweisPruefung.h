#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class Datensatz;

// Whether another record, not soft-deleted, has a seal for this VIN on this day.
using DoppelterPruefnachweis = std::function<bool(const QString& vin, const QDate& datum)>;

// The checks of a new inspection record before it is stored, in their order: a warning ends them with false,
// a question answered No as well. A soft-deleted record is not checked.
bool PruefnachweisPruefen(const Datensatz& datensatz, bool panelEZSichtbar, const DoppelterPruefnachweis& doppelt);

// The overall result against the defects (`mangel`: one is given): the warning when the two contradict each
// other. The first warning, defects with "bestanden", is worded by the caller's form.
std::optional<QString> ErgebnisWiderspruch(const Datensatz& datensatz, bool mangel, const QString& maengelText);
