#pragma once

#include <QDate>

// The colour of a deadline field: how close the deadline is.
enum class Fristfarbe { Grau, Rot, Gelb, Lime };

// The deadline that follows from a last date: the last day of the month that lies `monate` months after
// the last date's month (0: the end of that month itself). Null without a last date.
QDate Fristende(const QDate& letzte, int monate);

// The colour of a training's prescribed repeat date on a day: grey without a date, red once it has passed,
// from the month after the one that lies `anmeldungMonate` before it yellow (grey when the planned repeat
// is confirmed), lime before.
Fristfarbe SchulungFristfarbe(const QDate& vorgeschrieben, bool bestaetigt, int anmeldungMonate, const QDate& heute);
