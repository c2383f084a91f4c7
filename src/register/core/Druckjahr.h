#pragma once

// The year of a print dialog's year field: a value below 1000 is taken as that value plus 2000.
inline int Druckjahr(int eingabe)
{
    return eingabe < 1000 ? eingabe + 2000 : eingabe;
}
