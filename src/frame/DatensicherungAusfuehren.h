#pragma once

class QWidget;
class TDM;

// What the button "Sichern" of the main window runs: the backup into the folder of the settings (with the
// documents when they are switched on), its success message and the backup date in tarvex.Ini. Both widgets
// are disabled while it runs. Reloads the shared settings in every case; answers whether the backup
// succeeded. The caller lets a docked options screen show the reloaded settings.
bool DatensicherungAusfuehren(TDM& dm, QWidget& Hauptfenster, QWidget& But_Sichern);
