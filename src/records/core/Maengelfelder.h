#pragma once

#include "records/core/AUPruefungFelder.h"

#include <QString>

#include <array>

class Datensatz;

namespace Maengelgruppe {
inline const QString FunktionspruefungOBD = QStringLiteral("Funktionsprüfung OBD");
inline const QString FunktionspruefungAbgas = QStringLiteral("Funktionsprüfung Abgas");
inline const QString Sichtpruefung = QStringLiteral("Sichtprüfung");
}

// One defect box of the record sheet: the field it writes, its caption and group, and the mask of the
// vehicle type codes it is shown for.
struct Mangelfeld
{
    QString feld;
    QString beschriftung;
    QString gruppe;
    int maske;
};

// The 19 defect fields in the order of the defect list.
const std::array<Mangelfeld, 19>& Maengelfelder();

bool IstMangelfeld(const QString& feld);

// What a box writes: 1 checked, 0 cleared; the visual inspection box the other way round.
int MangelBoxWert(const QString& feld, bool angehakt);

// True when one of the 19 fields counts as a defect, whatever the vehicle type: MangelSicht when it is not 1,
// Mangel02 (readiness) never, every other field when it holds 1.
bool MangelVorhanden(const Datensatz& datensatz);
