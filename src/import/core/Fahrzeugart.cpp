/*
 * Looks up the numeric code of a vehicle type by its exact text in a fixed table.
 */
#include "import/core/Fahrzeugart.h"

#include <array>

namespace im {

namespace {

struct Typ
{
    QStringView text;
    int code;
    bool schwererDiesel;
};

// Both weight classes of a diesel share a code (8, or 16 with OBD), so only the flag tells them
// apart.
constexpr std::array<Typ, 9> typen = {{
    {Fahrzeugart::OttoOhneKat, 1, false},
    {Fahrzeugart::OttoGKat, 2, false},
    {Fahrzeugart::OttoGKatOBD, 4, false},
    {Fahrzeugart::DieselBis35, 8, false},
    {Fahrzeugart::DieselUeber35, 8, true},
    {Fahrzeugart::DieselBis35OBD, 16, false},
    {Fahrzeugart::DieselUeber35OBD, 16, true},
    {Fahrzeugart::KraftradOhneKat, 32, false},
    {Fahrzeugart::KraftradGKat, 64, false},
}};

} // namespace

int FahrzeugartCode(QStringView text, bool* SchwererDiesel)
{
    for (const Typ& typ : typen)
        if (typ.text == text) {
            if (SchwererDiesel)
                *SchwererDiesel = typ.schwererDiesel;
            return typ.code;
        }
    // Unknown text also resets the caller's flag, so no older value survives there.
    if (SchwererDiesel)
        *SchwererDiesel = false;
    return 0;
}

} // namespace im
