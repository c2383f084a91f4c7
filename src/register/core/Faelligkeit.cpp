/*
 * Rates one service cycle of a device on a given day and turns the result into a colour.
 * GeraetFristfarbe passes the field names of a cycle to FaelligkeitErmitteln, which goes through
 * its cases in order and returns at the first one that decides. The device is only read, and the
 * day, planned date and divisors come from the caller.
 */
#include "register/core/Faelligkeit.h"

#include "common/Codes.h"
#include "frame/core/Datumsfunktionen.h"
#include "platform/db/DataSet.h"

#include <cmath>

HaltbarTeiler HaltbarTeilerLesen(db::Database& datenbank)
{
    const Codetabelle codes(datenbank, QStringLiteral("Codes"));
    const QString au = QStringLiteral("AU");
    // A missing code counts as 0, which switches the due-shortly warning off for that cycle.
    return {codes.ZahlLesen(QStringLiteral("WartungHaltbar"), au, QString()).value_or(0),
            codes.ZahlLesen(QStringLiteral("EichungHaltbar"), au, QString()).value_or(0)};
}

Faelligkeit FaelligkeitErmitteln(const db::DataSet& geraet, const QString& bestaetigtFeld, const QString& naechsteFeld,
                                 const QString& art, const QDate& geplant, const HaltbarTeiler& teiler,
                                 const QDate& heute)
{
    Faelligkeit ergebnis;
    const bool noetig = geraet.FieldByName(art).AsBoolean();
    const bool bestaetigt = geraet.FieldByName(bestaetigtFeld).AsBoolean();
    // Has to stand before the next test, which ends the work for confirmed cycles. The planned
    // date is the caller's, so it may differ from the one in the record.
    if (noetig && bestaetigt && geplant.isValid() && geplant < heute) {
        ergebnis.Ueberschritten = true;
        return ergebnis;
    }
    const QDate naechste = geraet.FieldByName(naechsteFeld).AsDate();
    if (!noetig || bestaetigt || !naechste.isValid())
        return ergebnis;
    // Year and month stay 0 when one of the returns above was taken.
    ergebnis.Jahr = naechste.year();
    ergebnis.Monat = naechste.month();
    if (heute > naechste) {
        ergebnis.Ueberschritten = true;
        return ergebnis;
    }
    const bool wartung = art == Wartungszyklus.art;
    const int intervall = geraet.FieldByName(wartung ? Wartungszyklus.intervall : Eichungszyklus.intervall).AsInteger();
    const int teilerWert = wartung ? teiler.WartungHaltbarTeiler : teiler.EichungHaltbarTeiler;
    if (teilerWert <= 0)
        return ergebnis;
    // Adding 0.5 before truncating rounds halves up: interval 6 with divisor 4 gives 1.5 and so a
    // lead of 2 months.
    const int vorlauf = int(std::trunc(double(intervall) / teilerWert + 0.5));
    // For a next date of 15.06.2024 and a lead of 2 months the limit is 30.04.2024, so the warning
    // starts on 1 May.
    ergebnis.BaldFaellig = heute > MonateAddieren(naechste, -vorlauf, true);
    return ergebnis;
}

Fristfarbe GeraetFristfarbe(const db::DataSet& geraet, const Geraetezyklus& zyklus, const QDate& geplant,
                            const HaltbarTeiler& teiler, const QDate& heute)
{
    if (geraet.FieldByName(zyklus.naechste).IsNull())
        return Fristfarbe::Grau;
    const Faelligkeit f = FaelligkeitErmitteln(geraet, zyklus.bestaetigt, zyklus.naechste, zyklus.art, geplant, teiler, heute);
    if (f.Ueberschritten)
        return Fristfarbe::Rot;
    // Cycles that are confirmed or not needed set neither flag, so with a next date they show lime
    // as well.
    return f.BaldFaellig ? Fristfarbe::Gelb : Fristfarbe::Lime;
}
