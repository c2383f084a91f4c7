#pragma once

#include "frame/Data.h"
#include "frame/Frm_MainContainer.h"
#include "frame/Masken.h"
#include "records/Masken.h"
#include "register/Masken.h"
#include "statistics/Masken.h"

#include <memory>

// The main window of Tarvex2: with the screens, toolbars and buttons of the four subsystems.
inline std::unique_ptr<TFo_Tarvex> Hauptfenster(TDM& dm)
{
    auto fenster = std::make_unique<TFo_Tarvex>(dm);
    frame::MaskenRegistrieren(*fenster, dm);
    records::MaskenRegistrieren(*fenster, dm);
    statistics::MaskenRegistrieren(*fenster, dm);
    registers::MaskenRegistrieren(*fenster, dm);
    return fenster;
}
