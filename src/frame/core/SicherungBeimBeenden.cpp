/*
 * Decides at program end whether to offer a backup, from the settings file and the date of the
 * last one. The stored date text is parsed first, and its distance from today is then measured
 * against the configured number of days.
 */
#include "frame/core/SicherungBeimBeenden.h"

#include "platform/ini/IniFile.h"

#include <QFileInfo>
#include <QStringList>

#include <cstdlib>

std::optional<QDate> DatumTextUmwandeln(const QString& Text)
{
    const bool iso = Text.contains(u'-');
    const QStringList teile = Text.split(iso ? u'-' : u'.');
    if (teile.size() != 3)
        return std::nullopt;
    int zahlen[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        zahlen[i] = teile[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // The ISO form lists the year first, the other form last: "2024-03-05" and "05.03.2024" give
    // the same day.
    const QDate datum = iso ? QDate(zahlen[0], zahlen[1], zahlen[2]) : QDate(zahlen[2], zahlen[1], zahlen[0]);
    if (!datum.isValid())
        return std::nullopt;
    return datum;
}

bool SicherungBeimBeendenAnbieten(bool& SicherungBeiProgrammEnde, const QString& tarvexIni, const QDate& heute)
{
    if (!SicherungBeiProgrammEnde || !QFileInfo::exists(tarvexIni))
        return false;
    const ini::IniFile ini(tarvexIni);
    const int tage = ini.readInteger(u"Datensicherung", u"Tage", 0);
    // The caller's flag is overwritten even when nothing is offered. This call was already
    // admitted by the old value; the new one counts from the next call.
    SicherungBeiProgrammEnde = ini.readInteger(u"Datensicherung", u"SicherungBeiProgrammEnde", 0) == 1;
    if (tage <= 0)
        return false;
    const QString gespeichert = ini.readString(u"Datensicherung", u"Datum");
    if (gespeichert.isEmpty())
        return true;
    const std::optional<QDate> datum = DatumTextUmwandeln(gespeichert);
    // The distance is taken without its sign, so a stored date 7 days in the future also offers a
    // backup when Tage is 7.
    return datum && std::abs(datum->daysTo(heute)) >= tage;
}
