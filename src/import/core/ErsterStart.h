#pragma once

#include "import/core/ImportIni.h"
#include "platform/ini/IniFile.h"

#include <QDate>
#include <QList>

#include <functional>
#include <optional>

namespace im {

// The sources chosen in TDlg_ErsterStart.
struct Importquellen
{
    bool verzeichnis = false;
    bool asa = false;
};

// What the first-start sequence asks of the import tool. Each dialog function shows its dialog and answers
// nothing for Abbrechen, otherwise what the user chose.
struct ErsterStartUmgebung
{
    QString ini;                                        // tarvexim.Ini, which takes the answers
    // The user has been told in this run that the file cannot be read or written: answers it cannot take
    // are kept without a further note.
    bool dateiGemeldet = false;
    std::function<ImportEinstellungen()> einstellungen; // the settings as the screen holds them now
    std::function<void()> optionenLaden;                // the screen reads tarvexim.Ini again
    // The answers the file could not take: the screen reads them in place of the file's values for the rest
    // of this run.
    std::function<void(const QList<ini::IniFile::Value>&)> antwortenBehalten;
    std::function<std::optional<Importquellen>()> ersterStart;  // TDlg_ErsterStart
    std::function<std::optional<QString>()> fehlendesVerzeichnis; // TDlg_FehlendesVerzeichnis
    // TDlg_AsaDatum: the date entered, none when the field was left empty.
    std::function<std::optional<std::optional<QDate>>()> asaDatum;
    std::function<std::optional<bool>()> automatischeUebergabe; // TDlg_Automatische_Uebergabe
    std::function<void()> installationAbgeschlossen;           // TDlg_InstallationAbgeschlossen
    std::function<void()> empfaengerStoppen;
    std::function<void()> empfaengerStarten;
    // The receiver fetches all results since that day ("Alle Prüfergebnisse seit").
    std::function<void(const QDate&)> empfaengerAbDatum;
    std::function<void()> importieren;
};

// The questions of a first start, each only while its answer is missing, then the import. Each confirmed
// answer goes into tarvexim.Ini at once; when the file cannot take it, the answers serve this run, and the
// user is told once that they cannot be kept (the next start asks again), unless the start has already said
// that the file cannot be used.
void ErsterStartAblauf(const ErsterStartUmgebung& u);

// The note that the answers cannot be kept.
QString AntwortenNichtGespeichertText(const QString& ini);

} // namespace im
