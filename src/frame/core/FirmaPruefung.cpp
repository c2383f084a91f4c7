#include "frame/core/FirmaPruefung.h"

bool AUNummerTeilGueltig(const QString& Feld, const QString& Text)
{
    const bool bundesland = Feld == AUNummerFelder.first();
    for (const QChar zeichen : Text) {
        const bool ziffer = zeichen >= u'0' && zeichen <= u'9';
        const bool buchstabe = zeichen >= u'A' && zeichen <= u'Z';
        if (!ziffer && !(bundesland && buchstabe))
            return false;
    }
    return true;
}

FirmaFehler FirmaPruefen(const QHash<QString, QString>& felder)
{
    for (const QString& feld : AUNummerFelder) {
        if (!AUNummerTeilGueltig(feld, felder.value(feld)))
            return FirmaFehler::Sonderzeichen;
    }
    for (const QString& feld : FirmaPflichtfelder) {
        if (felder.value(feld).isEmpty())
            return FirmaFehler::Pflichtfeld;
    }
    return FirmaFehler::Keiner;
}
