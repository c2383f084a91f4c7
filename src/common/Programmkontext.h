#pragma once

#include <QString>

// Values of the main program that the data module sets and every part reads. Main thread only.

// The folder of the program file, with a trailing "/".
inline QString Programmverzeichnis;
// The guideline-4 questions apply: the Codes date "Leitfaden4" lies after 0 and not after today.
inline bool Leitfaden4Aktiv = false;
// [Datensicherung] SicherungBeiProgrammEnde of tarvex.Ini is 1 (read at start, kept current by the options).
inline bool SicherungBeiProgrammEnde = false;
// The application has been asked to end.
inline bool ProgrammEndet = false;
