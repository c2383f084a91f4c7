// The import tool TarvexIm: imports the results of the emission testers and hands them over to Tarvex.
#include "frame/Ausnahmebehandlung.h"
#include "import/Programmstart.h"
#include "platform/ui/Application.h"

#include <QStringList>

int main(int argc, char** argv)
{
    TarvexAnwendung app(argc, argv);
    ui::setupApplication(app);
    return im::Programmstart(QCoreApplication::applicationDirPath(), QCoreApplication::arguments().mid(1)).Ausfuehren();
}
