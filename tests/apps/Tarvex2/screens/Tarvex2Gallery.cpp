// The main program's main window as it starts: the start page with every subsystem's screens to open.
#include "screens/Gallery.h"

#include "apps/Tarvex2/Hauptfenster.h"

namespace {

const gallery::Shot hauptfenster("Tarvex2", "TFo_Tarvex", [](gallery::Studio& studio) {
    TDM dm(studio.programFolder());
    dm.DataModuleCreate();
    const auto fenster = Hauptfenster(dm);
    studio.save(*fenster);
});

} // namespace
