#include "frame/Programmstart.h"

#include "frame/Ausnahmebehandlung.h"
#include "frame/Data.h"
#include "frame/Data_Transfer.h"
#include "frame/TFo_Splashscreen.h"
#include "platform/core/Meldungen.h"
#include "platform/instance/Channel.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QProcess>
#include <QThread>
#include <QWidget>

namespace {

void nachVorn(QWidget& fenster)
{
    fenster.setWindowState((fenster.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    fenster.show();
    fenster.raise();
    fenster.activateWindow();
}

} // namespace

void AnwendungBeenden(Programmkontext& Programm, int Exitcode)
{
    Programm.ProgrammEndet = true;
    Programm.Exitcode = Exitcode;
    // Without a running loop there is nothing to end: the start sees ProgrammEndet. Qt's exit() would end every
    // later loop of this process at once (a dialog would close before it is shown).
    if (QThread::currentThread()->loopLevel() == 0)
        return;
    // A failure ends at once: no window is asked whether it may close (that would read the data again).
    if (Exitcode == 0)
        QCoreApplication::quit();
    else
        QCoreApplication::exit(Exitcode);
}

void DatenUnbrauchbar(Programmkontext& Programm, const QString& Meldung)
{
    if (Programm.Exitcode == DatenFehlerExitcode)
        return;
    // Marked before the box is shown: whatever fails while it is open shows nothing more.
    Programm.Exitcode = DatenFehlerExitcode;
    Programm.ProgrammEndet = true;
    MeldungAnzeigen(Meldung + QStringLiteral("\r\n\r\nTarvex wird beendet."), MeldungsArt::Fehler, Schaltflaeche::Ok,
                    AnwendungsTitel.toString());
    AnwendungBeenden(Programm, DatenFehlerExitcode);
}

void RuecksicherungStarten(Programmkontext& Programm)
{
    const QString& ordner = Programm.Programmverzeichnis;
    if (QProcess::startDetached(ordner + QStringLiteral("Ruecksicherung"), {}, ordner))
        AnwendungBeenden(Programm);
}

void InstanzNachrichtEmpfangen()
{
    if (QWidget* haupt = ui::mainWindow()) {
        nachVorn(*haupt);
        return;
    }
    for (QWidget* fenster : QApplication::topLevelWidgets()) {
        if (fenster->isVisible())
            nachVorn(*fenster);
    }
}

Programmstart::Programmstart(const QString& programmverzeichnis)
    : m_programmverzeichnis(programmverzeichnis)
{
}

int Programmstart::Ausfuehren(const HauptfensterErzeugen& hauptfenster)
{
    instance::Channel kanal(InstanzNachricht.toString(), m_programmverzeichnis);
    TFo_Splashscreen splash;
    splash.Anzeigen();
    if (!kanal.claim()) {
        kanal.send();
        return 0;
    }
    QObject::connect(&kanal, &instance::Channel::received, [](const std::optional<QString>&) {
        InstanzNachrichtEmpfangen();
    });
    // The application's title: the name of its windows in the task bar and the title of a window without one.
    QCoreApplication::setApplicationName(AnwendungsTitel.toString());

    auto dm = std::make_unique<TDM>(m_programmverzeichnis);
    DM = dm.get();
    Programmkontext& programm = dm->Programm;
    const QMetaObject::Connection ende =
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&programm] { programm.ProgrammEndet = true; });
    try {
        dm->DataModuleCreate();
    } catch (...) {
        AusnahmeAnzeigen(std::current_exception());
        // Whatever the data module left undone (the database not open), no main window works on it. No loop
        // runs yet: asking one to quit would end the next loop of this thread at once.
        programm.ProgrammEndet = true;
        programm.Exitcode = StartFehlerExitcode;
    }

    // After a failed structure check nothing more is shown: the program ends.
    std::unique_ptr<QWidget> haupt;
    if (!programm.ProgrammEndet) {
        try {
            haupt = hauptfenster(*dm);
            ui::setMainWindow(haupt.get());
        } catch (...) {
            AusnahmeAnzeigen(std::current_exception());
            programm.ProgrammEndet = true;
            programm.Exitcode = StartFehlerExitcode;
        }
    }

    // The background update check; at the end it is stopped without waiting long for a slow server.
    TDM_Transfer transfer;
    DM_Transfer = &transfer;
    // The main window is shown only when it can paint itself: what its creation left for later has run while the
    // splash screen stands, so nothing comes between showing the window and its first paint.
    QCoreApplication::sendPostedEvents();
    int ergebnis = programm.Exitcode;
    if (!programm.ProgrammEndet && haupt) {
        ui::showAndPaint(*haupt);
        splash.Schliessen(haupt.get());
        ergebnis = QApplication::exec();
    }
    transfer.Beenden();
    DM_Transfer = nullptr;
    splash.close();
    ui::setMainWindow(nullptr);
    haupt.reset();
    QObject::disconnect(ende);
    DM = nullptr;
    // Closing the windows at the end posts one more request to quit. Delivered to a later event loop (of a
    // dialog, of a test), it would end that loop at once and every loop after it: it belongs to this one.
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
    return ergebnis;
}
