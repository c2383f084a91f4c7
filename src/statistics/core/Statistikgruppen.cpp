/*
 * Maps statistics categories to vehicle-type groups and back. The lists in kategorien serve both
 * directions: GruppeDerKategorie searches them and Druckkategorien strings them together.
 */
#include "statistics/core/Statistikgruppen.h"

#include "platform/ini/IniFile.h"

namespace {

// Each category from 0 to 9 stands in exactly one group; in two, GruppeDerKategorie would find
// only the first and the print could repeat it.
QList<int> kategorien(Statistikgruppe gruppe)
{
    switch (gruppe) {
    case Statistikgruppe::Otto: return {0, 1, 2};
    case Statistikgruppe::DieselBis35: return {3, 5};
    case Statistikgruppe::DieselUeber35: return {4, 6};
    case Statistikgruppe::Krad: return {7, 8};
    case Statistikgruppe::Gesamt: return {9};
    }
    return {};
}

QStringView schluessel(Statistikgruppe gruppe)
{
    switch (gruppe) {
    case Statistikgruppe::Otto: return u"Otto";
    case Statistikgruppe::DieselBis35: return u"DieselBis35";
    case Statistikgruppe::DieselUeber35: return u"DieselUeber35";
    case Statistikgruppe::Krad: return u"Krad";
    case Statistikgruppe::Gesamt: return {};
    }
    return {};
}

} // namespace

Statistikgruppe GruppeDerKategorie(int kategorie)
{
    for (const Statistikgruppe gruppe : Statistikgruppen)
        if (kategorien(gruppe).contains(kategorie))
            return gruppe;
    // Also the answer for an unknown number such as -1 or 10.
    return Statistikgruppe::Gesamt;
}

bool GruppeSichtbar(const ini::IniFile& tarvexIni, Statistikgruppe gruppe)
{
    if (gruppe == Statistikgruppe::Gesamt)
        return true;
    // The default "J" shows the group; the comparison is exact, so a small "n" does not hide it.
    return tarvexIni.readString(u"Fahrzeugtypen", schluessel(gruppe), QStringLiteral("J")) != QLatin1String("N");
}

QList<int> Druckkategorien(const QList<Statistikgruppe>& gewaehlt)
{
    QList<int> liste;
    // Walks the fixed order, not the selection: Krad, Otto, Krad gives 0, 1, 2, 7, 8.
    for (const Statistikgruppe gruppe : Statistikgruppen)
        if (gewaehlt.contains(gruppe))
            liste += kategorien(gruppe);
    return liste;
}
