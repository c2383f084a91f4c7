#pragma once

#include <QDate>

#include <array>

class Datensatz;

// Which defect boxes and groups the record sheet shows for a vehicle type code, and what goes with them.
struct MaengelAnzeigePlan
{
    std::array<bool, 19> box{}; // in the order of Maengelfelder()
    bool gruppeOBD = false;
    bool gruppeAbgas = false;
    bool gruppeSicht = false;
    bool gruppeOhneOBD = false;         // the extra "Funktionsprüfung OBD" group for untestable OBD vehicles
    bool nichtPruefbarOBD = false;      // the box "Nicht prüfbares OBD-Fahrzeug"
    bool schluesselNrZu1 = false;       // label and editor "Schl.Nr. zu 1/Feld 14.1"
    bool bauteileNullen = false;        // from 2010 MangelSichtBauteile is kept at 0
};

// referenz: the inspection date, or today when it is empty.
MaengelAnzeigePlan MaengelAnzeigen(int typcode, const QDate& referenz, const Datensatz& datensatz);
