#pragma once

#include "import/core/ImportIni.h"

#include <QString>

#include <functional>

namespace im {

// The [KFZSiegel] settings of tarvex.Ini that the import tool reads: vehicle adhesive seals are managed,
// also for the inspection certificate, and by number.
struct SiegelOptionen
{
    bool KfzSiegelVerwalten = false;
    bool KfzSiegelFuerAU = false;
    bool KfzSiegelNummernVerwalten = false;
};

// Everything the import engine is set up with; the import record screen loads it (again after the options).
struct ImportOptionen
{
    ImportEinstellungen Einstellungen; // tarvexim.Ini
    SiegelOptionen Siegel;
    bool XMLDateiAufbewahren = false; // CODESIM "Log"/"XMLDatei": the log row keeps the whole result file
    bool Leitfaden4Aktiv = false;
};

// An entry of the debug log: with NeueZeile a new time-stamped line, without it appended to the current one.
using Protokoll = std::function<void(const QString& Text, bool NeueZeile)>;

} // namespace im
