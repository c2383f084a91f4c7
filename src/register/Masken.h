#pragma once

class TDM;
class TFo_Tarvex;

// "register" is a C++ keyword: the subsystem of src/register has the namespace registers.
namespace registers {

// Test equipment, personnel, the internal audit and its deviations (see frame/Masken.h).
void MaskenRegistrieren(TFo_Tarvex& Hauptfenster, TDM& dm);

} // namespace registers
