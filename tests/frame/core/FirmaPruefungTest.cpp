#include "frame/core/FirmaPruefung.h"

#include <gtest/gtest.h>

namespace {

QHash<QString, QString> vollstaendig()
{
    return {{QStringLiteral("Name"), QStringLiteral("Autohaus Berg")},
            {QStringLiteral("Strasse"), QStringLiteral("Talweg 3")},
            {QStringLiteral("PLZ"), QStringLiteral("50667")},
            {QStringLiteral("Ort"), QStringLiteral("Köln")},
            {QStringLiteral("AUNummerBundesland"), QStringLiteral("NW")},
            {QStringLiteral("AUNummerHandwerkskammer"), QStringLiteral("1")},
            {QStringLiteral("AUNummerKfzInnung"), QStringLiteral("23")},
            {QStringLiteral("AUNummerBetrieb"), QStringLiteral("4567")}};
}

TEST(FirmaPruefung, SpecialCharactersBeforeRequiredFields)
{
    struct Fall
    {
        const char* feld;
        const char* wert;
        FirmaFehler erwartet;
    };
    const Fall faelle[] = {
        {"Name", "Autohaus Berg", FirmaFehler::Keiner},
        {"AUNummerKennziffer", "", FirmaFehler::Keiner},
        {"AUNummerKennziffer", "07", FirmaFehler::Keiner},
        {"Telefon", "", FirmaFehler::Keiner},
        {"Name", " ", FirmaFehler::Keiner},
        {"Name", "", FirmaFehler::Pflichtfeld},
        {"AUNummerBetrieb", "", FirmaFehler::Pflichtfeld},
        {"AUNummerBundesland", "N?", FirmaFehler::Sonderzeichen},
        {"AUNummerKennziffer", "0*", FirmaFehler::Sonderzeichen},
        {"AUNummerBetrieb", "12\\3", FirmaFehler::Sonderzeichen},
        {"AUNummerKfzInnung", "1:", FirmaFehler::Sonderzeichen},
        {"AUNummerKfzInnung", "1/", FirmaFehler::Sonderzeichen},
        {"AUNummerBetrieb", "12/3", FirmaFehler::Sonderzeichen},
        {"AUNummerKennziffer", "0\t", FirmaFehler::Sonderzeichen},
        {"AUNummerBetrieb", "12\n3", FirmaFehler::Sonderzeichen},
        {"AUNummerBetrieb", "12\x7f", FirmaFehler::Sonderzeichen},
        // Whatever else a stored number holds can be saved again.
        {"AUNummerHandwerkskammer", "A", FirmaFehler::Keiner},
        {"AUNummerBundesland", "nw", FirmaFehler::Keiner},
        {"AUNummerBetrieb", "12-3", FirmaFehler::Keiner},
        {"AUNummerBetrieb", "1 3", FirmaFehler::Keiner},
        {"AUNummerKfzInnung", "Ö.", FirmaFehler::Keiner},
    };
    for (const Fall& fall : faelle) {
        QHash<QString, QString> felder = vollstaendig();
        felder.insert(QLatin1String(fall.feld), QString::fromUtf8(fall.wert));
        EXPECT_EQ(FirmaPruefen(felder), fall.erwartet) << fall.feld << "=" << fall.wert;
    }
    QHash<QString, QString> beides = vollstaendig();
    beides.insert(QStringLiteral("Name"), QString());
    beides.insert(QStringLiteral("AUNummerBundesland"), QStringLiteral("N?"));
    EXPECT_EQ(FirmaPruefen(beides), FirmaFehler::Sonderzeichen);
}

} // namespace
