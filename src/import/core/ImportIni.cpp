#include "import/core/ImportIni.h"

#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace im {

ImportEinstellungen ImportEinstellungenLesen(const ini::IniFile& Ini)
{
    using namespace ImportIni;
    ImportEinstellungen e;
    e.RenameAfterRead = Ini.readString(XmlFile, RenameAfterRead, e.RenameAfterRead);
    e.Timer = Ini.readInteger(Import, Timer, e.Timer);
    e.ShowAfterFileImport = Ini.readString(Import, ShowAfterFileImport, e.ShowAfterFileImport);
    e.ShowAfterDirImport = Ini.readString(Import, ShowAfterDirImport, e.ShowAfterDirImport);
    e.ShowAfterASAImport = Ini.readString(Import, ShowAfterASAImport, e.ShowAfterASAImport);
    e.CompleteToTarvex = Ini.readInteger(Import, CompleteToTarvex, 0) == 1;
    e.Datumformat = Ini.readString(Tester, Datumformat, e.Datumformat);
    e.UseDirImport = Ini.readString(DirImport, UseDirImport);
    e.Dir = Ini.readString(DirImport, Dir);
    e.UseASA = Ini.readString(Asa, UseASA);
    e.LastDate = Ini.readString(Asa, LastDate);
    e.TestTarvexDat = Ini.readString(Startup, TestTarvexDat, e.TestTarvexDat);
    return e;
}

QString ImportverzeichnisAufloesen(const QString& Dir, const QString& Programmverzeichnis)
{
    static const QString platzhalter = QStringLiteral("%ProgramFiles%");
    if (!Dir.contains(platzhalter, Qt::CaseInsensitive))
        return Dir;
    QDir programme(QFileInfo(QDir::cleanPath(Programmverzeichnis)).absoluteFilePath());
    programme.cdUp();
    QString ergebnis = Dir;
    return ergebnis.replace(platzhalter, QDir::cleanPath(programme.absolutePath()), Qt::CaseInsensitive);
}

} // namespace im
