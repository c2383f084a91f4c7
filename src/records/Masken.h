#pragma once

class TDM;
class TFo_Tarvex;

namespace records {

// The inspection records, the particulate stickers and the stock with its intake and special-issue buttons
// (see frame/Masken.h).
void MaskenRegistrieren(TFo_Tarvex& Hauptfenster, TDM& dm);

} // namespace records
