#pragma once

#include "register/core/Fristen.h"

#include <QDate>
#include <QString>

#include <array>

namespace db {
class Database;
class DataSet;
}

// One service cycle of a device in table Geraete: its kind ("Wartung" or "Eichung", also the name of the
// Boolean field that says whether the device needs it) and the names of its fields.
struct Geraetezyklus
{
    QString art;
    QString intervall;
    QString letzte;
    QString geplant;
    QString naechste;
    QString bestaetigt;
};

inline const Geraetezyklus Wartungszyklus{
    QStringLiteral("Wartung"),           QStringLiteral("WartungIntervall"),     QStringLiteral("WartungLetzteDatum"),
    QStringLiteral("WartungGeplantDatum"), QStringLiteral("WartungNaechsteDatum"), QStringLiteral("WartungGeplantBestaetigt")};
inline const Geraetezyklus Eichungszyklus{
    QStringLiteral("Eichung"),           QStringLiteral("EichungIntervall"),     QStringLiteral("EichungLetzteDatum"),
    QStringLiteral("EichungGeplantDatum"), QStringLiteral("EichungNaechsteDatum"), QStringLiteral("EichungGeplantBestaetigt")};
inline const std::array<const Geraetezyklus*, 2> Geraetezyklen{&Wartungszyklus, &Eichungszyklus};

// The divisors of the service intervals that give the lead time of a due-shortly warning: the lead is the
// interval divided by the divisor, rounded. Codes "WartungHaltbar"/"AU" and "EichungHaltbar"/"AU".
struct HaltbarTeiler
{
    int WartungHaltbarTeiler = 0;
    int EichungHaltbarTeiler = 0;
};
HaltbarTeiler HaltbarTeilerLesen(db::Database& datenbank);

struct Faelligkeit
{
    bool BaldFaellig = false;
    bool Ueberschritten = false;
    // Of the next date, when it was looked at.
    int Jahr = 0;
    int Monat = 0;
};

// The due state of one cycle ("Wartung" or "Eichung") of the current device of a Geraete data set on a
// day, with the planned date as the caller holds it:
// - a cycle the device needs, confirmed for a planned date before today, is overdue;
// - a cycle it does not need, a confirmed one and one without a next date are neither;
// - after the next date it is overdue;
// - after the end of the month that lies the lead time before the next date's month it is due shortly.
// A divisor of 0 or below means no lead time: never due shortly.
Faelligkeit FaelligkeitErmitteln(const db::DataSet& geraet, const QString& bestaetigtFeld, const QString& naechsteFeld,
                                 const QString& art, const QDate& geplant, const HaltbarTeiler& teiler,
                                 const QDate& heute);

// The colour of a cycle's deadline field: grey without a deadline, otherwise red when overdue, yellow when
// due shortly, lime else.
Fristfarbe GeraetFristfarbe(const db::DataSet& geraet, const Geraetezyklus& zyklus, const QDate& geplant,
                            const HaltbarTeiler& teiler, const QDate& heute);
