#pragma once

#include <QDate>

#include <functional>

namespace db {
class Database;
}

// The stock journal's bookings for an inspection record. The journal keeps its own rules; both calls run
// inside the transaction of the caller, which writes the record in the same one.
struct PruefungsJournal
{
    // The evidence seal used on the record: one AUPlaketten row Typ "NS", Art "AU", Anzahl -1,
    // AUPruefungID = pruefungId, PlakettenJahr = siegeljahr, Datum = the inspection date.
    std::function<void(db::Database&, int pruefungId, int siegeljahr, const QDate& datum)> siegelVerbrauchen;
    // Every use booked for the record undone: its "AU" rows of Typ "PL", "NS" and "RS" deleted and the
    // numbered seals it used freed (id_abgang 0, Art empty).
    std::function<void(db::Database&, int pruefungId)> verbrauchAufheben;
};
