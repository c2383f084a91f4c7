#pragma once

#include <QList>

namespace ini {
class IniFile;
}

// The vehicle-type groups of the statistics as the settings switch them and the print chooses them.
enum class Statistikgruppe { Otto, DieselBis35, DieselUeber35, Krad, Gesamt };

inline constexpr Statistikgruppe Statistikgruppen[] = {Statistikgruppe::Otto, Statistikgruppe::DieselBis35,
                                                       Statistikgruppe::DieselUeber35, Statistikgruppe::Krad,
                                                       Statistikgruppe::Gesamt};

Statistikgruppe GruppeDerKategorie(int kategorie);

// [Fahrzeugtypen] of tarvex.Ini: a group is left out when its key (Otto, DieselBis35, DieselUeber35, Krad)
// is "N"; the summary of all vehicles is always there.
bool GruppeSichtbar(const ini::IniFile& tarvexIni, Statistikgruppe gruppe);

// The categories of the chosen groups in the order they are printed: Otto 0, 1, 2; diesel up to 3.5 t 3, 5;
// diesel over 3.5 t 4, 6; motorcycles 7, 8; all vehicles 9.
QList<int> Druckkategorien(const QList<Statistikgruppe>& gewaehlt);
