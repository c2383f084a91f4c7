/*
 * Maps the stored codes of an issue to the German words shown for them, without any state. Each
 * function chooses its own reading for null and unknown codes, and these differ on purpose of the
 * output: the list names every colour state, the printout can leave it blank.
 */
#include "records/core/FeinstaubTexte.h"

#include "records/core/FeinstaubFelder.h"

QString ZulassungText(std::optional<int> land)
{
    // An empty optional equals no value, so a missing Land reads "Inland".
    return land == Zulassung::Ausland ? QStringLiteral("Ausland") : QStringLiteral("Inland");
}

QString PlakettenListentext(std::optional<int> farbe)
{
    // Null, 0 and -1 all end as "keine", so the list does not tell an undetermined colour from no
    // sticker.
    switch (farbe.value_or(Plakettenfarbe::Keine)) {
    case Plakettenfarbe::Rot:
        return QStringLiteral("Feinst. rot");
    case Plakettenfarbe::Gelb:
        return QStringLiteral("Feinst. gelb");
    case Plakettenfarbe::Gruen:
        return QStringLiteral("Feinst. grün");
    default:
        return QStringLiteral("keine");
    }
}

QString AntriebsartText(std::optional<int> antriebsart, std::optional<int> land)
{
    // No drive type has the code 0, so null and a drive type reset to 0 both give an empty text.
    switch (antriebsart.value_or(0)) {
    case Antrieb::Otto:
        return QStringLiteral("Otto");
    case Antrieb::DieselOhnePartikelfilter:
        return land.value_or(Zulassung::Inland) != Zulassung::Inland ? QStringLiteral("Diesel")
                                                                      : QStringLiteral("Diesel ohne Partikelfilter");
    case Antrieb::DieselMitPartikelfilter:
        return QStringLiteral("Diesel mit Partikelfilter");
    case Antrieb::Elektro:
        return QStringLiteral("Elektrofahrzeuge");
    default:
        return {};
    }
}

QString FahrzeugartText(std::optional<int> fahrzeugart)
{
    switch (fahrzeugart.value_or(0)) {
    case FeinstaubFahrzeugart::PKW:
        return QStringLiteral("PKW");
    case FeinstaubFahrzeugart::LKW:
        return QStringLiteral("LKW");
    default:
        return {};
    }
}

QString PlakettenfarbeText(std::optional<int> farbe)
{
    // Null becomes NichtErmittelt here, not Keine as in PlakettenListentext, and therefore prints
    // as nothing.
    switch (farbe.value_or(Plakettenfarbe::NichtErmittelt)) {
    case Plakettenfarbe::Keine:
        return QStringLiteral("keine");
    case Plakettenfarbe::Rot:
        return QStringLiteral("rot");
    case Plakettenfarbe::Gelb:
        return QStringLiteral("gelb");
    case Plakettenfarbe::Gruen:
        return QStringLiteral("grün");
    default:
        return {};
    }
}
