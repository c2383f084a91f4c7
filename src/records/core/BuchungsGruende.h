#pragma once

#include <QList>
#include <QString>

namespace db {
class Database;
}

// A reason of an intake or special issue from `Codes`; some need an explanation.
struct Buchungsgrund
{
    QString text; // `TextKurz`, stored in `ArtSonderabgang`
    bool erlaeuterungNoetig = false;

    bool operator==(const Buchungsgrund&) const = default;
};

// Intakes: the rows of Typ "AUPLZugang" by `WertZahlInt`; special issues: "AUPLSonderabgang" by `TextKurz`.
QList<Buchungsgrund> BuchungsgruendeLaden(db::Database& db, bool zugang);
