// The restore tool Ruecksicherung: puts a backup of the main program back into the folders beside it.
#include "tools/restore/Frm_Main.h"
#include "platform/ui/Application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::setupApplication(app);
    TFo_Main fenster(QCoreApplication::applicationDirPath());
    fenster.show();
    return app.exec();
}
