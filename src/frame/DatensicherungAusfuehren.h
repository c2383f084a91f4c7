#pragma once

#include <QString>

class QWidget;
class TDM;

// The box that ends a successful backup into the folder: on the program's own disk it recommends another
// one; with NichtVermerktIn (the settings file that could not take the backup date) it also says so.
void SicherungErfolgMelden(const QString& Ordner, const QString& Programmverzeichnis,
                           const QString& NichtVermerktIn = {});

// What the button "Sichern" of the main window runs: the backup into the folder of the settings (with the
// documents when they are switched on), the backup date in tarvex.Ini and the success message. Both widgets
// are disabled while it runs. Reloads the shared settings in every case; answers whether the backup
// succeeded. The caller lets a docked options screen show the reloaded settings.
bool DatensicherungAusfuehren(TDM& dm, QWidget& Hauptfenster, QWidget& But_Sichern);
