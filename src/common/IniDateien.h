#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <utility>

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

// The settings files a start could not use: those it cannot read, each with the reason, and those it
// cannot write (names with their folders).
struct Einstellungsdateifehler
{
    QList<std::pair<QString, QString>> NichtLesbar;
    QStringList NichtBeschreibbar;

    bool Leer() const { return NichtLesbar.isEmpty() && NichtBeschreibbar.isEmpty(); }
};

// Completes the defaults of the settings file through `Vorbelegen` when the file is there. A file that
// cannot be read gets nothing written and is noted with the reason; one that cannot be written is noted too.
void EinstellungsdateiVorbelegen(ini::IniFile& Ini, const std::function<void(ini::IniFile&)>& Vorbelegen,
                                 Einstellungsdateifehler& Fehler);

// The one note of a start on those files: the program named works with the defaults in place of what it
// cannot read, and goes on with the settings it read where it cannot write.
QString EinstellungsdateifehlerText(const Einstellungsdateifehler& Fehler, const QString& Programm);

// Writes one text value into the ini file of that name in the program folder, only when that file exists.
void IniSchreiben(const QString& Programmordner, const QString& Dateiname, const QString& Abschnitt,
                  const QString& Schluessel, const QString& Wert);
