#pragma once

#include "records/core/BestandsFenster.h"

#include <QString>

#include <array>

namespace db {
class Database;
}

// Stock is never stored: it is the sum of `Anzahl` over the journal rows of a kind, whatever their `Art`.
// Rows without a count add nothing; a kind or a year without rows has stock 0; stock may be negative.
// Rows without a kind (written by older program versions) count as inspection stickers ("PL").

// Stock of one kind (`Typ`) over all its rows.
int PlakettenBestand(db::Database& db, const QString& typ);

// Stock of one kind (`Typ`) of one sticker year.
int PlakettenBestandImJahr(db::Database& db, const QString& typ, int jahr);

// Stock of inspection stickers or evidence seals for each year of a window, in the window's order.
std::array<int, BestandsFenster::Jahre> PlakettenBestandJeJahr(db::Database& db, const QString& typ,
                                                                const BestandsFenster& fenster);

// Vehicle adhesive seals. Managed by number, the rows without `Koppeltyp` are the plain seals and the rows
// with one the seals printed into particulate stickers; otherwise every "RS" row counts as a plain seal.
struct KfzSiegelBestaende
{
    int siegel = 0;
    int eingedruckt = 0;
};
KfzSiegelBestaende KfzSiegelBestand(db::Database& db, bool nummernVerwalten);

struct FeinstaubBestaende
{
    int rot = 0;
    int gelb = 0;
    int gruen = 0;
};
FeinstaubBestaende FeinstaubBestand(db::Database& db);
