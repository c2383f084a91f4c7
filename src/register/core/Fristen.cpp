/*
 * Computes deadlines that fall on a month's end and grades a training date against a given day.
 */
#include "register/core/Fristen.h"

#include "frame/core/Datumsfunktionen.h"

QDate Fristende(const QDate& letzte, int monate)
{
    return MonateAddieren(letzte, monate, true);
}

Fristfarbe SchulungFristfarbe(const QDate& vorgeschrieben, bool bestaetigt, int anmeldungMonate, const QDate& heute)
{
    if (!vorgeschrieben.isValid())
        return Fristfarbe::Grau;
    if (heute > vorgeschrieben)
        return Fristfarbe::Rot;
    // For 15.09.2024 and 2 months the limit is 31.07.2024: yellow from 1 August up to and
    // including 15 September.
    if (heute > MonateAddieren(vorgeschrieben, -anmeldungMonate, true))
        return bestaetigt ? Fristfarbe::Grau : Fristfarbe::Gelb;
    return Fristfarbe::Lime;
}
