#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Query;
}

// Pieces of the queries that read the stock journal by kind and by calendar year.

// The condition that `spalte` holds one of the kinds, with one parameter ":typ0", ":typ1", ... per kind;
// rows without a kind count as inspection stickers.
QString TypBedingung(const QStringList& typen, const QString& spalte = QStringLiteral("Typ"));
void TypenBinden(db::Query& q, const QStringList& typen);

// The parameters ":anfang" and ":ende" of the condition "Datum >= :anfang AND Datum < :ende": the days that
// begin the year and the next one.
void JahrBinden(db::Query& q, int jahr);
