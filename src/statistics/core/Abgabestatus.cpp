/*
 * Marks a year as handed in, provided that the date check passes.
 */
#include "statistics/core/Abgabestatus.h"

#include "platform/ini/IniFile.h"

bool AbgabestatusSchreiben(ini::IniFile& tarvexIni, int jahr, const QDate& heute)
{
    // On 30 November 2024 the year 2024 is refused and 2023 recorded; from 1 December 2024 passes
    // too.
    if (jahr > heute.year() || (jahr == heute.year() && heute.month() != 12))
        return false;
    tarvexIni.writeString(u"AbgabeMaengelstatistik", QString::number(jahr), QStringLiteral("Y"));
    return true;
}
