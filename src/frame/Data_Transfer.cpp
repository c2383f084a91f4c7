/*
 * Starts the update check and takes in its result through a callback, which tests DM and
 * ProgrammEndet again because the program may be ending by then.
 */
#include "frame/Data_Transfer.h"

#include "frame/Data.h"
#include "frame/Frm_MainContainer.h"
#include "frame/Frm_Startseite.h"
#include "platform/core/Clock.h"
#include "platform/ini/IniError.h"
#include "platform/ui/Window.h"

void UpdatePruefungStarten(int Tage, const QString& LetztePruefung)
{
    if (!DM)
        return;
    // Set before the test whether a check is due, so that it also holds when none runs.
    DM->Programm.NeuesteVersion = DM->Programm.InstallierteVersion;
    if (!DM_Transfer || DM->Programm.ProgrammEndet || !UpdatePruefungFaellig(Tage, LetztePruefung, Clock::heute()))
        return;
    DM_Transfer->UpdatePruefungAusfuehren(UpdateadressenLesen(DM->AUDaten), [](const QString& NeuesteVersion) {
        if (!DM || DM->Programm.ProgrammEndet)
            return;
        // Recorded first: if the writing fails, NeuesteVersion stays at the installed version and
        // no reminder appears.
        try {
            UpdatePruefungVermerken(DM->Programm.Programmverzeichnis, NeuesteVersion, Clock::heute());
        } catch (const ini::IniError&) {
            return; // a check that cannot be recorded leaves no result
        }
        DM->Programm.NeuesteVersion = NeuesteVersion;
        if (auto* haupt = qobject_cast<TFo_Tarvex*>(ui::mainWindow()))
            haupt->Startseite->UpdateHinweisAnzeigen();
    });
}
