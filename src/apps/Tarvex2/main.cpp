// The main program Tarvex2: the start, then the main window with what the four subsystems register.
#include "frame/Ausnahmebehandlung.h"
#include "frame/Data.h"
#include "frame/Frm_MainContainer.h"
#include "frame/Masken.h"
#include "frame/Programmstart.h"
#include "platform/ui/Application.h"
#include "records/Masken.h"
#include "register/Masken.h"
#include "statistics/Masken.h"

namespace {

std::unique_ptr<QWidget> hauptfenster(TDM& dm)
{
    auto fenster = std::make_unique<TFo_Tarvex>(dm);
    frame::MaskenRegistrieren(*fenster, dm);
    records::MaskenRegistrieren(*fenster, dm);
    statistics::MaskenRegistrieren(*fenster, dm);
    registers::MaskenRegistrieren(*fenster, dm);
    return fenster;
}

} // namespace

int main(int argc, char** argv)
{
    TarvexAnwendung app(argc, argv);
    ui::setupApplication(app);
    return Programmstart(QCoreApplication::applicationDirPath()).Ausfuehren(hauptfenster);
}
