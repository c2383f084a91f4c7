/*
 * Turns chosen months into a date range whose end is excluded, and keeps two months in order: from
 * 5 to 3 becomes 5 to 5.
 */
#include "records/core/Pruefungszeitraum.h"

QDate Pruefungszeitraum::von() const
{
    return QDate(startJahr, startMonat, 1);
}

QDate Pruefungszeitraum::bis() const
{
    return QDate(endeJahr, endeMonat, 1).addMonths(1);
}

Monatsbereich VonMonatGeaendert(Monatsbereich bereich)
{
    if (bereich.von > bereich.bis)
        bereich.bis = bereich.von;
    return bereich;
}

Monatsbereich BisMonatGeaendert(Monatsbereich bereich)
{
    if (bereich.bis < bereich.von)
        bereich.von = bereich.bis;
    return bereich;
}
