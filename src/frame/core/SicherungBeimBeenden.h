#pragma once

#include <QDate>
#include <QString>

#include <optional>

// A stored date: "year-month-day" when it holds "-", otherwise "day.month.year"; each part a whole
// number. Empty when there are not two separators or the date does not exist.
std::optional<QDate> DatumTextUmwandeln(const QString& Text);

// Whether closing the main program offers a backup. Only while the shared flag SicherungBeiProgrammEnde
// (Programmkontext) is set and tarvex.Ini exists: re-reads the flag from [Datensicherung]
// SicherungBeiProgrammEnde, then offers when Tage is above 0 and no backup date is stored or the last
// backup is at least Tage days old. A stored date that cannot be read offers nothing.
bool SicherungBeimBeendenAnbieten(bool& SicherungBeiProgrammEnde, const QString& tarvexIni, const QDate& heute);
