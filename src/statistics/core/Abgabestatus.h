#pragma once

#include <QDate>

namespace ini {
class IniFile;
}

// Records in [AbgabeMaengelstatistik] of tarvex.Ini that the statistics of the year were handed in ("Y"),
// which the start page's reminder reads. Only a finished year is recorded: one before today's year, or
// today's year in December. Answers whether it was written. Throws ini::IniError when the file cannot be
// written.
bool AbgabestatusSchreiben(ini::IniFile& tarvexIni, int jahr, const QDate& heute);
