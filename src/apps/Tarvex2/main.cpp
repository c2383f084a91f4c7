// The main program Tarvex2. Until its main window is built, it runs the start with a plain window in its
// place that shows what the data module gives.
#include "frame/Ausnahmebehandlung.h"
#include "frame/Data.h"
#include "frame/DataAnwendungsereignisse.h"
#include "frame/Programmstart.h"
#include "frame/core/DataVariablen.h"
#include "frame/core/Einstellungen.h"
#include "platform/ui/Application.h"

#include <QLabel>
#include <QMainWindow>

namespace {

std::unique_ptr<QWidget> vorlaeufigesHauptfenster()
{
    EinstellungenLaden(Programmverzeichnis);
    auto fenster = std::make_unique<QMainWindow>();
    fenster->setObjectName(QStringLiteral("Fo_Tarvex"));
    fenster->setWindowTitle(AnwendungsTitel.toString());
    fenster->setProperty("HelpContext", HauptfensterHilfekontext);
    auto* text = new QLabel(QStringLiteral("Das Hauptfenster ist noch nicht gebaut.\n\n"
                                           "Datenordner: %1Daten\nAU-Kontrollnummer: %2\n%3\n\n"
                                           "F1 öffnet die Hilfe.")
                                .arg(Programmverzeichnis, DM->AUNummerErmitteln(true), DM->LetzteSicherungText()));
    text->setAlignment(Qt::AlignCenter);
    fenster->setCentralWidget(text);
    fenster->resize(800, 600);
    return fenster;
}

} // namespace

int main(int argc, char** argv)
{
    TarvexAnwendung app(argc, argv);
    ui::setupApplication(app);
    return Programmstart(QCoreApplication::applicationDirPath()).Ausfuehren(vorlaeufigesHauptfenster);
}
