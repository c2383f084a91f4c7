#include "records/core/Fahrzeugarten.h"

#include "frame/core/Einstellungen.h"

const std::vector<Fahrzeugart>& Fahrzeugarten()
{
    static const std::vector<Fahrzeugart> arten{
        {QStringLiteral("Otto ohne Kat/mit U-Kat"), Fahrzeugtypcode::OttoOhneKat, QStringLiteral("Otto")},
        {QStringLiteral("Otto mit G-Kat"), Fahrzeugtypcode::OttoGKat, QStringLiteral("Otto")},
        {QStringLiteral("Otto mit G-Kat und OBD"), Fahrzeugtypcode::OttoOBD, QStringLiteral("Otto")},
        {QStringLiteral("Diesel bis 3,5 t. zul.ges.Gew."), Fahrzeugtypcode::Diesel, QStringLiteral("DieselBis35")},
        {QStringLiteral("Diesel über 3,5 t. zul.ges.Gew."), Fahrzeugtypcode::Diesel, QStringLiteral("DieselUeber35")},
        {QStringLiteral("Diesel bis 3,5 t. zul.ges.Gew. mit OBD"), Fahrzeugtypcode::DieselOBD,
         QStringLiteral("DieselBis35")},
        {QStringLiteral("Diesel über 3,5 t. zul.ges.Gew. mit OBD"), Fahrzeugtypcode::DieselOBD,
         QStringLiteral("DieselUeber35")},
        {QStringLiteral("Kraftrad ohne Kat/mit U-Kat"), Fahrzeugtypcode::KradOhneKat, QStringLiteral("Krad")},
        {QStringLiteral("Kraftrad mit G-Kat"), Fahrzeugtypcode::KradGKat, QStringLiteral("Krad")},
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
        const bool an = art.schluessel == QLatin1String("Otto")          ? einstellungen.FahrzeugtypOtto
                        : art.schluessel == QLatin1String("DieselBis35") ? einstellungen.FahrzeugtypDieselBis35
                        : art.schluessel == QLatin1String("DieselUeber35") ? einstellungen.FahrzeugtypDieselUeber35
                                                                           : einstellungen.FahrzeugtypKrad;
        if (an)
            liste << art.text;
    }
    return liste;
}
