#pragma once

#include "import/core/ImportOptionen.h"

namespace db {
class Database;
}

namespace im {

struct Zuordnung;

// Whether a freshly read record goes straight on to the inspection records: only with [Import]
// CompleteToTarvex on, for a passed result from 2012 on that carries repaired-defect data, has its emission
// key, is no second seal for the same vehicle and seal year, is complete (responsible person, identification
// number of 7 characters or more, decided vehicle type, first registration where the guideline asks for it),
// and the vehicle type and seal settings allow it. The completeness test writes its findings to the log.
bool AutomatischUebergeben(db::Database& db, const Zuordnung& zuordnung, const ImportOptionen& optionen,
                           const Protokoll& protokoll);

} // namespace im
