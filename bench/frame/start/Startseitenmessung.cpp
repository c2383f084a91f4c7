// Linked into the main program for the start benchmark: its start is complete once the main window has
// painted and the start page has filled the reminder list, that is, its pass of steps was seen running and
// has ended.
#include "Startmessung.h"

#include "frame/Frm_Startseite.h"

#include <QApplication>
#include <QPointer>

#include <memory>

namespace {

struct Wiedervorlagedurchlauf
{
    QPointer<TFo_Startseite> startseite;
    bool laeuft = false;

    bool beendet()
    {
        if (!startseite) {
            for (QWidget* fenster : QApplication::topLevelWidgets())
                if ((startseite = fenster->findChild<TFo_Startseite*>()))
                    break;
            if (!startseite)
                return false;
        }
        if (startseite->Tag() <= WiedervorlageLetzterSchritt) {
            laeuft = true;
            return false;
        }
        return laeuft;
    }
};

void installieren()
{
    auto durchlauf = std::make_shared<Wiedervorlagedurchlauf>();
    StartmessungEinrichten([durchlauf] { return durchlauf->beendet(); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installieren)
