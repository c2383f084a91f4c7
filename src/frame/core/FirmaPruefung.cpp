/*
 * Checks the company record and reports the first kind of error found.
 */
#include "frame/core/FirmaPruefung.h"

bool AUNummerTeilGueltig(const QString& Text)
{
    for (const QChar zeichen : Text) {
        if (QStringView(u"*:?\\/").contains(zeichen) || zeichen.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

FirmaFehler FirmaPruefen(const QHash<QString, QString>& felder)
{
    for (const QString& feld : AUNummerFelder) {
        // A field missing from the hash reads as empty: it passes here and fails below only if it
        // is a required field.
        if (!AUNummerTeilGueltig(felder.value(feld)))
            return FirmaFehler::Sonderzeichen;
    }
    for (const QString& feld : FirmaPflichtfelder) {
        if (felder.value(feld).isEmpty())
            return FirmaFehler::Pflichtfeld;
    }
    return FirmaFehler::Keiner;
}
