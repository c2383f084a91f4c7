/*
 * Reads the import tool's settings into one structure and resolves the placeholder in the stored
 * import folder. Each setting is looked up first among the overriding values, then in the file,
 * and falls back to a default that mostly comes from the freshly constructed structure itself.
 */
#include "import/core/ImportIni.h"

#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace im {

ImportEinstellungen ImportEinstellungenLesen(const ini::IniFile& Ini, const QList<ini::IniFile::Value>& Vorrang)
{
    using namespace ImportIni;
    const auto vorrang = [&](QStringView abschnitt, QStringView schluessel) -> std::optional<QString> {
        // Searched from the back so that the last value given for a key wins.
        for (auto v = Vorrang.crbegin(); v != Vorrang.crend(); ++v) {
            if (abschnitt.compare(v->section, Qt::CaseInsensitive) == 0 && schluessel.compare(v->key, Qt::CaseInsensitive) == 0)
                return v->value;
        }
        return std::nullopt;
    };
    const auto text = [&](QStringView abschnitt, QStringView schluessel, const QString& vorgabe = {}) {
        const std::optional<QString> wert = vorrang(abschnitt, schluessel);
        // An override that is an empty string still counts and hides the file's value.
        return wert ? *wert : Ini.readString(abschnitt, schluessel, vorgabe);
    };
    const auto zahl = [&](QStringView abschnitt, QStringView schluessel, int vorgabe) {
        const std::optional<QString> wert = vorrang(abschnitt, schluessel);
        if (!wert)
            return Ini.readInteger(abschnitt, schluessel, vorgabe);
        bool ok = false;
        const int z = wert->trimmed().toInt(&ok);
        // An override that is no number gives the default, not the file's value: " 30 " is read as
        // 30, "30s" falls back.
        return ok ? z : vorgabe;
    };
    ImportEinstellungen e;
    e.RenameAfterRead = text(XmlFile, RenameAfterRead, e.RenameAfterRead);
    e.Timer = zahl(Import, Timer, e.Timer);
    e.ShowAfterFileImport = text(Import, ShowAfterFileImport, e.ShowAfterFileImport);
    e.ShowAfterDirImport = text(Import, ShowAfterDirImport, e.ShowAfterDirImport);
    e.ShowAfterASAImport = text(Import, ShowAfterASAImport, e.ShowAfterASAImport);
    // Any number other than 1, such as 2 or -1, leaves it off.
    e.CompleteToTarvex = zahl(Import, CompleteToTarvex, 0) == 1;
    e.Datumformat = text(Tester, Datumformat, e.Datumformat);
    e.UseDirImport = text(DirImport, UseDirImport);
    e.Dir = text(DirImport, Dir);
    e.UseASA = text(Asa, UseASA);
    e.LastDate = text(Asa, LastDate);
    e.TestTarvexDat = text(Startup, TestTarvexDat, e.TestTarvexDat);
    return e;
}

QString ImportverzeichnisAufloesen(const QString& Dir, const QString& Programmverzeichnis)
{
    static const QString platzhalter = QStringLiteral("%ProgramFiles%");
    // A path without the placeholder is returned exactly as stored, neither cleaned nor made
    // absolute.
    if (!Dir.contains(platzhalter, Qt::CaseInsensitive))
        return Dir;
    QDir programme(QFileInfo(QDir::cleanPath(Programmverzeichnis)).absoluteFilePath());
    programme.cdUp();
    // Works on a copy, because replace changes the string in place.
    QString ergebnis = Dir;
    return ergebnis.replace(platzhalter, QDir::cleanPath(programme.absolutePath()), Qt::CaseInsensitive);
}

} // namespace im
