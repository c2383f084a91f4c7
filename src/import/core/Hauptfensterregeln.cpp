/*
 * Reads two things for the main window from the program folder: the seal switches from an ini file
 * and the version line from a data file.
 */
#include "import/core/Hauptfensterregeln.h"

#include "common/IniDateien.h"
#include "common/Versionsdatei.h"
#include "platform/ini/IniFile.h"

#include <QDir>

namespace im {

SiegelOptionen SiegelOptionenLesen(const QString& programmverzeichnis)
{
    const ini::IniFile ini(QDir(programmverzeichnis).filePath(TarvexIniName.toString()));
    const auto j = [&](QStringView schluessel, const QString& vorgabe) {
        // The comparison is exact, so "j" or "Ja" counts as off.
        return ini.readString(u"KFZSiegel", schluessel, vorgabe) == u"J";
    };
    SiegelOptionen s;
    s.KfzSiegelVerwalten = j(u"Verwalten", QStringLiteral("J"));
    s.KfzSiegelFuerAU = j(u"VerwaltenFuerAU", QStringLiteral("N"));
    s.KfzSiegelNummernVerwalten = j(u"NummernVerwalten", QStringLiteral("N"));
    return s;
}

std::optional<QString> Versionszeile(const QString& programmverzeichnis)
{
    const std::optional<QString> zeile =
        VersionsdateiErsteZeile(QDir(programmverzeichnis).filePath(QStringLiteral("Daten/version.dat")));
    // An empty first line is treated like a missing file.
    if (!zeile || zeile->isEmpty())
        return std::nullopt;
    return QStringLiteral("Version ") + zeile->trimmed();
}

} // namespace im
