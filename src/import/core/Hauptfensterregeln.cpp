#include "import/core/Hauptfensterregeln.h"

#include "common/IniDateien.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>

namespace im {

SiegelOptionen SiegelOptionenLesen(const QString& programmverzeichnis)
{
    const ini::IniFile ini(QDir(programmverzeichnis).filePath(TarvexIniName.toString()));
    const auto j = [&](QStringView schluessel, const QString& vorgabe) {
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
    QFile datei(QDir(programmverzeichnis).filePath(QStringLiteral("Daten/version.dat")));
    if (!datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray inhalt = datei.readAll();
    if (inhalt.isEmpty())
        return std::nullopt;
    const qsizetype ende = inhalt.indexOf('\n');
    return QStringLiteral("Version ") + QString::fromLatin1(ende < 0 ? inhalt : inhalt.left(ende)).trimmed();
}

} // namespace im
