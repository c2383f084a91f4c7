#pragma once

#include <QString>

// The values of a running program that its parts share. The program's data module owns them (TDM::Programm
// of the main program and of the import tool) and hands them to the parts that read or set them; tests
// build their own. Main thread only.
struct Programmkontext
{
    // The folder of the program file, with a trailing "/".
    QString Programmverzeichnis;
    // The guideline-4 questions apply: the code date "Leitfaden4" is set and not after today.
    bool Leitfaden4Aktiv = false;
    // The application has been asked to end.
    bool ProgrammEndet = false;
    // The code the program ends with: 0, DatenFehlerExitcode when it could not work with its data, or
    // StartFehlerExitcode when its start ended on an error.
    int Exitcode = 0;

    // Of the main program:
    // [Datensicherung] SicherungBeiProgrammEnde of tarvex.Ini is 1 (read at start, kept current by the options).
    bool SicherungBeiProgrammEnde = false;
    // Set while the main window offers a backup at program end: a backup folder that cannot be reached is
    // then reported as a failed backup.
    bool SicherungBeimBeenden = false;
    // The workshop has trained staff; false at program start, set by the start page, read by the inspection
    // record sheet.
    bool GeschultesPersonalVorhanden = false;
    // The first line of Daten/version.dat, kept by the status line of the start page.
    QString InstallierteVersion;
    // The newest version the background update check found; the start page reminds of it when it is newer
    // than InstallierteVersion.
    QString NeuesteVersion;
    // The start page has asked for the background update check in this run (cleared when the options are
    // saved, so that it asks again).
    bool UpdatePruefungGestartet = false;

    // Of the import tool:
    // The debug log is written (command line -L or -l).
    bool ProtokollAktiv = false;
    // The import keeps whole result files in its rows (CODESIM "Log"/"XMLDatei").
    bool XMLDateiAufbewahren = false;
    // The start has told the user that tarvexim.Ini cannot be read or written; this run says no more of it.
    bool EinstellungsdateiGemeldet = false;
};
