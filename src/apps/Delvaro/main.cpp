// The purge tool Delvaro: deletes the inspection records that no longer fall under the archiving duty.
#include "tools/purge/Frm_Assistent.h"
#include "platform/ui/Application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::setupApplication(app);
    TFo_Assistent assistent(QCoreApplication::applicationDirPath());
    assistent.show();
    return app.exec();
}
