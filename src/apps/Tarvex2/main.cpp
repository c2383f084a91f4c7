// The main program Tarvex2: the start, then the main window with what the four subsystems register.
#include "apps/Tarvex2/Hauptfenster.h"
#include "frame/Ausnahmebehandlung.h"
#include "frame/Programmstart.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv)
{
    TarvexAnwendung app(argc, argv);
    ui::setupApplication(app);
    return Programmstart(QCoreApplication::applicationDirPath())
        .Ausfuehren([](TDM& dm) -> std::unique_ptr<QWidget> { return Hauptfenster(dm); });
}
