#pragma once

class TDM;
class TFo_Tarvex;

namespace records {

// The stock screen with its toolbar and the drop-down menus "Zugang" and "Abgang" of the intake and
// special-issue dialogs; part of records::MaskenRegistrieren.
void BestandRegistrieren(TFo_Tarvex& Hauptfenster, TDM& dm);

} // namespace records
