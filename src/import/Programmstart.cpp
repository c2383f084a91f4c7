/*
 * Decides whether this process becomes the running tool or only passes its command line on, then
 * runs the tool from data module to message loop and takes it down again. The channel claimed for
 * the program folder makes that choice before the data module is created. Afterwards it brings
 * later starts' paths to the main window.
 */
#include "import/Programmstart.h"

#include "frame/Ausnahmebehandlung.h"
#include "frame/DataAnwendungsereignisse.h"
#include "frame/DataFeldmarkierung.h"
#include "frame/Programmstart.h"
#include "frame/TFo_Splashscreen.h"
#include "import/Frm_MainContainer.h"
#include "import/Importmodul.h"
#include "import/core/Data.h"
#include "import/core/Programmstart.h"

#include "platform/instance/Channel.h"
#include "platform/ui/Window.h"

#include <QApplication>

namespace im {

Programmstart::Programmstart(const QString& programmverzeichnis, const QStringList& argumente)
    : m_programmverzeichnis(programmverzeichnis)
    , m_argumente(argumente)
{
}

int Programmstart::Ausfuehren()
{
    TFo_Splashscreen splash;
    splash.Anzeigen();
    instance::Channel kanal(UebergabeNachricht.toString(), m_programmverzeichnis);
    // A later start with two paths sends three messages: each path, then one without a path.
    if (!kanal.claim()) {
        for (const QString& pfad : UebergabePfade(m_argumente))
            kanal.send(pfad);
        kanal.send();
        return 0;
    }

    // The name of its windows for the desktop and the title of a window without one.
    QCoreApplication::setApplicationName(Anwendungstitel.toString());
    TDM dm(m_programmverzeichnis, ProtokollSchalter(m_argumente));
    DM = &dm;
    Anwendungsereignisse ereignisse(m_programmverzeichnis, QStringLiteral("HilfeIm"));
    Feldmarkierung markierung(dm.Programm);

    // A start that ends on its data builds no windows: they would ask the data again.
    std::unique_ptr<Importmodul> modul;
    try {
        if (!dm.AnwendungBeenden())
            modul = std::make_unique<Importmodul>(dm, m_argumente);
    } catch (...) {
        AusnahmeAnzeigen(std::current_exception());
    }

    // This code stays when building the windows threw or the data module asked to end, before or
    // during the building.
    int ergebnis = StartFehlerExitcode;
    if (modul && !dm.AnwendungBeenden()) {
        TFo_TarvexImport& haupt = modul->Hauptfenster();
        ui::setMainWindow(&haupt);
        // A message without a path arrives as an empty string; false tells it apart from the
        // receiver's hand-over, which passes true.
        QObject::connect(&kanal, &instance::Channel::received, &haupt,
                         [&haupt](const std::optional<QString>& pfad) { haupt.UebergabeEmpfangen(pfad.value_or(QString()), false); });
        haupt.BeimErstenZeigen = [&splash, &haupt] { splash.Schliessen(&haupt); };
        haupt.show();
        ergebnis = QApplication::exec();
    }
    splash.close();
    markierung.Abmelden();
    ui::setMainWindow(nullptr);
    // The windows go while DM and dm still exist, since they were built on that data module.
    modul.reset();
    DM = nullptr;
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
    return ergebnis;
}

} // namespace im
