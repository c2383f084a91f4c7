/*
 * Computes the check digit as a weighted sum modulo 11 and prepares its display.
 * PruefzifferAnzeigen tells a digit from a refusal text by length alone, so no refusal may be one
 * character long.
 */
#include "records/core/VinPruefziffer.h"

QString VINPruefziffer(const QString& text)
{
    QString vin = text.trimmed();
    if (vin.contains(QLatin1Char(' ')))
        return QStringLiteral("- keine Leerzeichen in VIN erlaubt");
    if (vin != vin.toUpper())
        return QStringLiteral("- keine Kleinbuchstaben in VIN erlaubt");
    if (vin.size() > VinLaenge)
        return QStringLiteral("- VIN darf höchstens 17-Stellig sein");

    // The letter O is replaced last so that an "Ö" also ends up as 0.
    vin.replace(QStringLiteral("Ä"), QStringLiteral("A"))
        .replace(QStringLiteral("Ö"), QStringLiteral("O"))
        .replace(QStringLiteral("Ü"), QStringLiteral("U"))
        .replace(QLatin1Char('O'), QLatin1Char('0'));

    // Weights run from the right, 2 to 10 and then from 2 again: "A1" gives 2*1 + 3*1 = 5, so "5".
    int summe = 0;
    int gewicht = 2;
    for (qsizetype i = vin.size() - 1; i >= 0; --i) {
        const QChar c = vin.at(i);
        const int code = c.unicode();
        int wert;
        // Letters map to A-I 1-9, J-R 1-9 and S-Z 2-9.
        if (code >= '0' && code <= '9')
            wert = code - '0';
        else if (code >= 'S')
            wert = code - 81;
        else if (code >= 'J')
            wert = code - 73;
        else
            wert = code - 64;
        summe += gewicht * wert;
        gewicht = gewicht == 10 ? 2 : gewicht + 1;
    }
    const int rest = summe % 11;
    return rest == 10 ? QStringLiteral("X") : QString::number(rest);
}

PruefzifferAnzeige PruefzifferAnzeigen(const QString& editorText)
{
    PruefzifferAnzeige anzeige;
    // The length is checked first because VINPruefziffer answers "0" even for an empty text.
    if (editorText.trimmed().size() != VinLaenge)
        return anzeige;
    anzeige.bild = true;
    const QString ziffer = VINPruefziffer(editorText).trimmed();
    if (ziffer.size() == 1)
        anzeige.ziffer = ziffer;
    return anzeige;
}
