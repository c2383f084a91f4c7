#pragma once

#include <QString>

// Lets the user choose a folder (folders only) in a modal dialog titled Titel, centred on the main
// window. Wurzel names the start of the browse tree: empty or "Desktop" start at the user's desktop
// folder. An existing folder in Pfad is preselected; any other Pfad is emptied before the dialog
// opens. Answers true and sets Pfad (without trailing separator unless it is the root) when the
// user chose a folder, false when cancelled.
bool VerzeichnisAuswaehlen(const QString& Titel, const QString& Wurzel, QString& Pfad);
