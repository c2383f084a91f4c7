#pragma once

#include "frame/core/UpdatePruefung.h"

#include <QString>

// The background update check of the main program: the program start creates the one TDM_Transfer after
// the main window and stops it at the end; null before and after.
inline TDM_Transfer* DM_Transfer = nullptr;

// Starts the background check when it is due (Tage since LetztePruefung), with the update servers read
// from Codes here on the main thread. Until a new result arrives, the newest known version is the
// installed one. The result is written into tarvex.Ini and handed to the start page's reminder.
void UpdatePruefungStarten(int Tage, const QString& LetztePruefung);
