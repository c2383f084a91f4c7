#pragma once

#include <QDate>

// The months and years of a record printout. A record is in the period when its PruefungDatum lies on or
// after von() and before bis().
struct Pruefungszeitraum
{
    int startJahr = 0;
    int startMonat = 1;
    int endeJahr = 0;
    int endeMonat = 12;

    // The first day of the start month.
    QDate von() const;
    // The first day of the month after the end month (1 January of the next year after December).
    QDate bis() const;
};

// The two months of the record sheets stay in order: a from-month set above the to-month moves the to-month
// with it, a to-month set below the from-month moves the from-month.
struct Monatsbereich
{
    int von = 1;
    int bis = 1;

    bool operator==(const Monatsbereich&) const = default;
};
Monatsbereich VonMonatGeaendert(Monatsbereich bereich);
Monatsbereich BisMonatGeaendert(Monatsbereich bereich);
