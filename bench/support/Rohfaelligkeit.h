#pragma once

#include <sqlite3.h>

#include <QDate>

#include <cmath>

// The raw limit's due state of a device's maintenance or calibration, worked out by hand from the columns of
// a row of Geraete as stored, on the ISO dates' digits.
namespace rohfaelligkeit {

// A day as yyyymmdd.
inline int tag(const QDate& datum)
{
    return datum.year() * 10000 + datum.month() * 100 + datum.day();
}

// The ISO date of a column as yyyymmdd; 0 for none.
inline int tag(sqlite3_stmt* s, int spalte)
{
    const auto* d = sqlite3_column_text(s, spalte);
    if (!d || sqlite3_column_bytes(s, spalte) < 10)
        return 0;
    int wert = 0;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        wert = wert * 10 + (d[i] - '0');
    return wert;
}

enum class Frist { Keine, Bald, Ueberschritten };

// The columns of one cycle in a row.
struct Spalten
{
    int noetig;
    int intervall;
    int naechste;
    int geplant;
    int bestaetigt;
};

// Overdue when confirmed for a planned day before today or when the next day is past; due shortly after the
// end of the month that lies the lead time (the interval divided by the divisor, rounded) before the next
// day's month. A divisor of 0 or below gives no lead time.
inline Frist frist(sqlite3_stmt* s, const Spalten& c, int teiler, int heute)
{
    const bool noetig = sqlite3_column_int(s, c.noetig) != 0;
    const bool bestaetigt = sqlite3_column_int(s, c.bestaetigt) != 0;
    const int geplant = tag(s, c.geplant);
    if (noetig && bestaetigt && geplant && geplant < heute)
        return Frist::Ueberschritten;
    const int naechste = tag(s, c.naechste);
    if (!noetig || bestaetigt || !naechste)
        return Frist::Keine;
    if (heute > naechste)
        return Frist::Ueberschritten;
    if (teiler <= 0)
        return Frist::Keine;
    const int vorlauf = int(std::trunc(double(sqlite3_column_int(s, c.intervall)) / teiler + 0.5));
    const int monate = naechste / 10000 * 12 + naechste / 100 % 100 - 1 - vorlauf;
    const int jahr = monate / 12;
    const int monat = monate % 12 + 1;
    return heute > jahr * 10000 + monat * 100 + QDate(jahr, monat, 1).daysInMonth() ? Frist::Bald : Frist::Keine;
}

} // namespace rohfaelligkeit
