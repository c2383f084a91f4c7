#pragma once

class TDM;
class TFo_Tarvex;

// Every subsystem of the main program has one function of this shape, in its own namespace, in
// "<subsystem>/Masken.h": frame::, records::, statistics:: and registers:: (src/register; "register" is
// a C++ keyword). It registers with the main window what the subsystem brings: its toolbar buttons with
// their handlers, its toolbars, its start-page navigation rows and the factories of its screens
// (TFo_Tarvex::SchaltflaecheRegistrieren, ToolbarRegistrieren, NavigationRegistrieren, MaskeRegistrieren).
// A screen that is built adds its factory there; the main program calls the four functions once its
// main window exists.
namespace frame {

// The company data screen and the options screen with its buttons, and the data backup of "Sichern".
void MaskenRegistrieren(TFo_Tarvex& Hauptfenster, TDM& dm);

} // namespace frame
