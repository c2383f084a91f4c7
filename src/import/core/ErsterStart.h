#pragma once

#include "import/core/ImportIni.h"

#include <QDate>

#include <functional>
#include <optional>

namespace ini {
class IniFile;
}

namespace im {

// What the first-start sequence asks of the import tool. Each dialog function shows its dialog and answers
// true for OK (the dialog has written its answer into tarvexim.Ini by then).
struct ErsterStartUmgebung
{
    std::function<ImportEinstellungen()> einstellungen; // the settings as the screen holds them now
    std::function<void()> optionenLaden;                // the screen reads tarvexim.Ini again
    std::function<bool()> ersterStart;                  // TDlg_ErsterStart
    std::function<bool()> fehlendesVerzeichnis;         // TDlg_FehlendesVerzeichnis
    // TDlg_AsaDatum: nothing for Abbrechen, otherwise the date entered (none when the field was left empty).
    std::function<std::optional<std::optional<QDate>>()> asaDatum;
    std::function<bool()> automatischeUebergabe;        // TDlg_Automatische_Uebergabe
    std::function<void()> installationAbgeschlossen;    // TDlg_InstallationAbgeschlossen
    std::function<void()> empfaengerStoppen;
    std::function<void()> empfaengerStarten;
    // The receiver fetches all results since that day ("Alle Prüfergebnisse seit").
    std::function<void(const QDate&)> empfaengerAbDatum;
    std::function<void()> importieren;
};

// The questions of a first start, each only while its answer is missing, then the import.
void ErsterStartAblauf(const ErsterStartUmgebung& u);

// What the dialogs write into tarvexim.Ini when they are confirmed.
void QuellenSchreiben(ini::IniFile& ini, bool verzeichnis, bool asa);
void VerzeichnisSchreiben(ini::IniFile& ini, const QString& verzeichnis);
void AsaDatumSchreiben(ini::IniFile& ini, const QString& datumText);
void AutomatischeUebergabeSchreiben(ini::IniFile& ini, bool an);

} // namespace im
