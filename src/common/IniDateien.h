#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace ini {
class IniFile;
}

// The settings files in the program folder: the main program's and the import tool's. Both programs read
// and write both.
inline constexpr QStringView TarvexIniName = u"tarvex.Ini";
inline constexpr QStringView ImportIniName = u"tarvexim.Ini";

// The most ini files a data backup carries and a restore puts into the program folder: the suite writes two,
// and a program folder may hold a few more of other tools. An archive with more is no backup of this program.
inline constexpr int IniDateienJeSicherung = 20;

// Writes the import tool's default keys that its ini file lacks (sections and keys compared without regard
// to letter case); keys that are there keep their values.
void ImportIniVorbelegen(ini::IniFile& Ini);

// [AbgabeMaengelstatistik]: the previous year counts as handed in ("Y") and the current one as not ("N"),
// unless the file says otherwise already.
void AbgabeMaengelstatistikVorbelegen(ini::IniFile& tarvexIni, int jahr);

// The one note of a start whose settings files cannot be written (names with their folders): the program
// named goes on with the settings it read.
QString EinstellungenNichtSpeicherbarText(const QStringList& Dateien, const QString& Programm);

// Writes one text value into the ini file of that name in the program folder, only when that file exists.
void IniSchreiben(const QString& Programmordner, const QString& Dateiname, const QString& Abschnitt,
                  const QString& Schluessel, const QString& Wert);
