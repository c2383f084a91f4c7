/*
 * Condenses the verdict lists of a result file into single verdicts.
 */
#include "import/core/Pruefnachweis.h"

#include <algorithm>

Pruefnachweis::Pruefnachweis()
{
    // The array has no initial values of its own, and a 0 would read as failed.
    for (Liste& l : Urteile)
        l.fill(Urteil::NichtAngegeben);
}

int Pruefnachweis::Falten(std::span<const int> urteile)
{
    // A failure outranks a pass: {-1, 1, 0} gives 0, {-1, 1} gives 1, and an empty list gives -1.
    if (std::find(urteile.begin(), urteile.end(), Urteil::NichtBestanden) != urteile.end())
        return Urteil::NichtBestanden;
    if (std::find(urteile.begin(), urteile.end(), Urteil::Bestanden) != urteile.end())
        return Urteil::Bestanden;
    return Urteil::NichtAngegeben;
}

int Pruefnachweis::Sichtmangel() const
{
    const int urteil = gefaltet(Urteilsliste::Sichtmangel);
    if (urteil == Urteil::NichtAngegeben)
        return urteil;
    // Turns a verdict into a defect flag: passed (1) becomes 0, failed (0) becomes 1.
    return urteil == Urteil::Bestanden ? 0 : 1;
}

int Pruefnachweis::Funktionspruefung() const
{
    const int urteile[] = {
        Leerlaufdrehzahl(), Zuendzeitpunkt(), Schliesswinkel(), COLeerlauf(),
        ErhoehterLeerlauf(), Lambda(), COErhoehterLeerlauf(), Regelkreis(),
        OBDPruefung(), Abregeldrehzahl(), Truebungswert(),
    };
    return Falten(urteile);
}
