// The main program Tarvex2: the start, then the main window with the work screens that exist.
#include "frame/Ausnahmebehandlung.h"
#include "frame/Data.h"
#include "frame/DatensicherungAusfuehren.h"
#include "frame/Frm_Betriebsarten.h"
#include "frame/Frm_MainContainer.h"
#include "frame/Programmstart.h"
#include "platform/ui/Application.h"

#include <QAction>
#include <QToolBar>

namespace {

std::unique_ptr<QWidget> hauptfenster()
{
    auto fenster = std::make_unique<TFo_Tarvex>();
    fenster->MaskeRegistrieren(QStringLiteral("TFo_Betriebsarten"), [] { return new TFo_Betriebsarten(DM->AUDaten); });
    TFo_Tarvex* f = fenster.get();
    fenster->DatensicherungSetzen([f] {
        QWidget* knopf = f->findChild<QToolBar*>(QStringLiteral("Bar_Fo_Optionen"))
                             ->widgetForAction(f->Schaltflaeche(QStringLiteral("But_Sichern")));
        DatensicherungAusfuehren(*DM, *f, knopf ? *knopf : static_cast<QWidget&>(*f));
    });
    return fenster;
}

} // namespace

int main(int argc, char** argv)
{
    TarvexAnwendung app(argc, argv);
    ui::setupApplication(app);
    return Programmstart(QCoreApplication::applicationDirPath()).Ausfuehren(hauptfenster);
}
