#pragma once

#include "common/IniDateien.h"

#include <QString>

namespace ini {
class IniFile;
}

// The settings of tarvex.Ini that the screens share. The main window applies the button states that follow
// from them: DesignerAktiv shows the designer warning of the start page; FeinstaubplakettenVerwalten shows
// But_Feinstaub and enables the intake and special-issue buttons of particulate stickers; KfzSiegelVerwalten
// enables the two vehicle-adhesive-seal buttons.
struct GemeinsameEinstellungen
{
    bool DesignerAktiv = false;

    QString SicherungPfad;
    int SicherungTage = 0;
    QString SicherungDatum; // as stored; empty when it is no readable date
    bool SicherungMitDatum = false;
    bool SicherungDokumente = false;

    bool FahrzeugtypOtto = false;
    bool FahrzeugtypDieselBis35 = false;
    bool FahrzeugtypDieselUeber35 = false;
    bool FahrzeugtypKrad = false;

    int WarnungPlakettenbestand = 0;
    int WarnungSiegelbestand = 0;
    int WarnungLandessiegelbestand = 0;
    int WarnungFeinstaubplakettenRot = 0;
    int WarnungFeinstaubplakettenGelb = 0;
    int WarnungFeinstaubplakettenGruen = 0;

    bool KfzSiegelVerwalten = false;
    bool KfzSiegelNummernVerwalten = false;
    QString KfzSiegelNummernReihenfolge;
    int KfzSiegelNummernLaenge = 0; // as stored; KfzSiegelNummernStellen limits it where a number is shown
    bool KfzSiegelFuerAU = false;   // always off in the main program

    bool PruefplakettenVerwalten = false;
    bool FeinstaubplakettenVerwalten = false;

    int UpdatePruefTage = 0;
    QString UpdateLetztePruefung;
};

// The shared settings of the main thread: off, 0 or empty until the first load.
GemeinsameEinstellungen& Einstellungen();

// The settings with every default and limit; a missing file gives the defaults.
GemeinsameEinstellungen EinstellungenLesen(const ini::IniFile& tarvexIni);

// Loads tarvex.Ini of the program folder into Einstellungen(). Never creates the file.
void EinstellungenLaden(const QString& programmverzeichnis);

// Digits of a shown seal number: the stored length limited to 1..18, the digits a 64-bit number holds.
int KfzSiegelNummernStellen(int laenge);
// nummer in decimal, left-padded with "0" to KfzSiegelNummernStellen(laenge) digits; a longer or negative
// number is written in full.
QString KfzSiegelNummerFormatieren(qint64 nummer, int laenge);
