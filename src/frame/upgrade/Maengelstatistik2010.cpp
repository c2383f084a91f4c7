/*
 * Decides from the date and a mark in an ini file whether a note is due, and sets that mark.
 */
#include "frame/upgrade/Maengelstatistik2010.h"

#include "frame/core/Einstellungen.h"
#include "platform/core/Clock.h"

#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString iniDatei(const QString& Programmverzeichnis)
{
    return QDir(Programmverzeichnis).filePath(TarvexIniName.toString());
}

} // namespace

bool Maengelstatistik2010HinweisFaellig(const QString& Programmverzeichnis)
{
    // The date is tested first, so from 1 March 2011 on the file is no longer read. Only a capital
    // "J" counts as shown.
    return Clock::heute() < QDate(2011, 3, 1)
        && ini::IniFile(iniDatei(Programmverzeichnis)).readString(u"Dialoge", u"DialogMaengelstatistik2010gezeigt") != u"J";
}

void Maengelstatistik2010HinweisVermerken(const QString& Programmverzeichnis)
{
    const QString datei = iniDatei(Programmverzeichnis);
    // Keeps the mark from creating an ini file where there was none.
    if (!QFileInfo::exists(datei))
        return;
    try {
        ini::IniFile(datei).writeString(u"Dialoge", u"DialogMaengelstatistik2010gezeigt", QStringLiteral("J"));
    } catch (const ini::IniError&) {
        // The note then stays due and is shown once more; nothing else depends on the mark.
    }
}
