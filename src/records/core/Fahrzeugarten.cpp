/*
 * Holds the fixed table of vehicle types and answers questions about a stored FahrzeugArt text.
 * Type codes and the offered list come from the table, while the weight and OBD checks look at the
 * text alone and so also work for the open diesel texts, which the table does not contain.
 */
#include "records/core/Fahrzeugarten.h"

#include "frame/core/Einstellungen.h"

const std::vector<Fahrzeugart>& Fahrzeugarten()
{
    namespace T = FahrzeugartText;
    // Built once, on the first call. Both weight classes share a code (8, or 16 with OBD), so the
    // weight can be told from the text or schluessel but not from the code.
    static const std::vector<Fahrzeugart> arten{
        {T::OttoOhneKat, Fahrzeugtypcode::OttoOhneKat, QStringLiteral("Otto")},
        {T::OttoGKat, Fahrzeugtypcode::OttoGKat, QStringLiteral("Otto")},
        {T::OttoGKatOBD, Fahrzeugtypcode::OttoOBD, QStringLiteral("Otto")},
        {T::DieselBis35, Fahrzeugtypcode::Diesel, QStringLiteral("DieselBis35")},
        {T::DieselUeber35, Fahrzeugtypcode::Diesel, QStringLiteral("DieselUeber35")},
        {T::DieselBis35OBD, Fahrzeugtypcode::DieselOBD, QStringLiteral("DieselBis35")},
        {T::DieselUeber35OBD, Fahrzeugtypcode::DieselOBD, QStringLiteral("DieselUeber35")},
        {T::KraftradOhneKat, Fahrzeugtypcode::KradOhneKat, QStringLiteral("Krad")},
        {T::KraftradGKat, Fahrzeugtypcode::KradGKat, QStringLiteral("Krad")},
    };
    return arten;
}

int FahrzeugartCode(const QString& fahrzeugArt)
{
    for (const Fahrzeugart& art : Fahrzeugarten())
        if (art.text == fahrzeugArt)
            return art.code;
    return 0;
}

bool IstGewichtOffen(const QString& fahrzeugArt)
{
    return fahrzeugArt == FahrzeugartOffen::Diesel || fahrzeugArt == FahrzeugartOffen::DieselOBD;
}

bool IstOBDFahrzeugart(const QString& fahrzeugArt)
{
    return fahrzeugArt.contains(QLatin1String("OBD"));
}

QStringList FahrzeugartenLaden(const GemeinsameEinstellungen& einstellungen)
{
    QStringList liste;
    for (const Fahrzeugart& art : Fahrzeugarten()) {
        // Krad is the fallback: a row with a new schluessel would follow FahrzeugtypKrad until it
        // gets a branch here.
        const bool an = art.schluessel == QLatin1String("Otto")          ? einstellungen.FahrzeugtypOtto
                        : art.schluessel == QLatin1String("DieselBis35") ? einstellungen.FahrzeugtypDieselBis35
                        : art.schluessel == QLatin1String("DieselUeber35") ? einstellungen.FahrzeugtypDieselUeber35
                                                                           : einstellungen.FahrzeugtypKrad;
        if (an)
            liste << art.text;
    }
    return liste;
}
