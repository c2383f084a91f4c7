#pragma once

class TDM;
class TFo_Tarvex;

namespace statistics {

// The defect statistics screen with its button for sending, and the support e-mail (see frame/Masken.h).
void MaskenRegistrieren(TFo_Tarvex& Hauptfenster, TDM& dm);

} // namespace statistics
