#pragma once

#include "common/IniDateien.h"
#include "platform/ini/IniFile.h"

#include <QList>

#include <QString>
#include <QStringView>

namespace im {

// Sections and keys of tarvexim.Ini.
namespace ImportIni {
inline constexpr QStringView XmlFile = u"XML-File";
inline constexpr QStringView RenameAfterRead = u"RenameAfterRead";
inline constexpr QStringView Import = u"Import";
inline constexpr QStringView Timer = u"Timer";
inline constexpr QStringView ShowAfterFileImport = u"ShowAfterFileImport";
inline constexpr QStringView ShowAfterDirImport = u"ShowAfterDirImport";
inline constexpr QStringView ShowAfterASAImport = u"ShowAfterASAImport";
inline constexpr QStringView CompleteToTarvex = u"CompleteToTarvex";
inline constexpr QStringView Tester = u"Tester";
inline constexpr QStringView Datumformat = u"Datumformat";
inline constexpr QStringView DirImport = u"DirImport";
inline constexpr QStringView UseDirImport = u"UseDirImport";
inline constexpr QStringView Dir = u"Dir";
inline constexpr QStringView Asa = u"ASA";
inline constexpr QStringView UseASA = u"UseASA";
inline constexpr QStringView LastDate = u"LastDate";
inline constexpr QStringView Startup = u"Startup";
inline constexpr QStringView TestTarvexDat = u"TestTarvexDat";
} // namespace ImportIni

// The settings of tarvexim.Ini as the import tool reads them; a missing key gives the value below.
struct ImportEinstellungen
{
    // "BAK" or "DELETE". Missing counts as "BAK": a file that is neither renamed nor deleted would be
    // imported again by every scan of the folder.
    QString RenameAfterRead = QStringLiteral("BAK");
    int Timer = 0; // seconds between folder scans; 0 = off
    // "EDIT", "NOTHING", "TABLE" or "VIEW". Missing counts as the default "VIEW", so that a first start
    // shows what it imported and the options show and save a choice.
    QString ShowAfterFileImport = QStringLiteral("VIEW");
    QString ShowAfterDirImport = QStringLiteral("VIEW");
    QString ShowAfterASAImport = QStringLiteral("VIEW");
    bool CompleteToTarvex = false; // only the value 1 switches it on
    QString Datumformat = QStringLiteral("dmy");
    QString UseDirImport; // "Y", "N", or empty while the first-start question is open
    QString Dir;          // as stored ("%ProgramFiles%" is resolved by the reader of the folder)
    QString UseASA;       // "Y", "N", or empty while the first-start question is open
    QString LastDate;
    QString TestTarvexDat = QStringLiteral("Y");
};

// The settings of the file; a value of Vorrang (an answer of this run that the file could not take) stands
// in place of the file's, the last one of a key counting.
ImportEinstellungen ImportEinstellungenLesen(const ini::IniFile& Ini, const QList<ini::IniFile::Value>& Vorrang = {});

// The import folder as stored in [DirImport] Dir with "%ProgramFiles%" (any letter case) replaced by the
// folder of installed programs: here the folder that holds the program folder (for /opt/tarvex/ that is
// /opt), so that "%ProgramFiles%/tarvex/Import" names the folder "Import" inside the program folder.
QString ImportverzeichnisAufloesen(const QString& Dir, const QString& Programmverzeichnis);

} // namespace im
