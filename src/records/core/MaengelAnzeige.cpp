/*
 * Decides which defect boxes and groups are visible from the bits of the type code, the inspection
 * date and some stored answers. The loop shows a group as soon as one of its boxes is shown; the
 * steps after it hide groups again and so must follow it.
 */
#include "records/core/MaengelAnzeige.h"

#include "records/core/AUPruefungFelder.h"
#include "records/core/Datensatz.h"
#include "records/core/Fahrzeugarten.h"
#include "records/core/Maengelfelder.h"

MaengelAnzeigePlan MaengelAnzeigen(int typcode, const QDate& referenz, const Datensatz& datensatz)
{
    MaengelAnzeigePlan plan;
    bool abgasWert = false;
    const auto& felder = Maengelfelder();
    for (std::size_t i = 0; i < felder.size(); ++i) {
        const Mangelfeld& m = felder[i];
        // One common bit is enough: type code 4 shows masks 20 (16 + 4) and 6 (4 + 2), but not 24
        // (16 + 8).
        plan.box[i] = (m.maske & typcode) != 0;
        if (m.gruppe == Maengelgruppe::FunktionspruefungOBD)
            plan.gruppeOBD |= plan.box[i];
        else if (m.gruppe == Maengelgruppe::FunktionspruefungAbgas) {
            plan.gruppeAbgas |= plan.box[i];
            // Counts hidden boxes too, so a recorded exhaust value keeps the group from being
            // hidden below.
            abgasWert |= datensatz.zahl(m.feld).value_or(0) != 0;
        } else
            plan.gruppeSicht |= plan.box[i];
    }

    plan.bauteileNullen = referenz >= QDate(2010, 1, 1);
    // Only the group is switched off; the entry in plan.box stays as the mask set it.
    if (plan.bauteileNullen)
        plan.gruppeSicht = false;

    plan.nichtPruefbarOBD = (typcode & Fahrzeugtypcode::NichtPruefbarOBDMoeglich) != 0;

    // An empty first-registration answer counts as "vor 2006": the exhaust group stays in view until it is
    // answered.
    if ((typcode & Fahrzeugtypcode::OBD) != 0 && datensatz.zahl(Feld::Mangel10).value_or(0) != 0
        && datensatz.zahl(Feld::Mangel02) != 1 && !abgasWert)
        plan.gruppeAbgas = false;

    plan.gruppeOhneOBD = plan.nichtPruefbarOBD && datensatz.zahl(Feld::NichtPruefbarOBD) == 1;
    plan.schluesselNrZu1 = (typcode & Fahrzeugtypcode::Krad) == 0;
    return plan;
}
