#pragma once

#include "records/core/Pruefungszeitraum.h"

#include <QString>
#include <QStringList>

namespace db {
class Query;
}

// The choices of "Sortierung:" of the inspection overview, the first one the default.
const QStringList& UebersichtSortierungen();
// The order of the overview for a choice, from a fixed map; any other text orders by date.
QString UebersichtOrdnung(const QString& sortierung);

// Sets a query to every record of the period that is not soft-deleted, in the chosen order; the dates are
// bound values. Beside the fields of AUPruefung it calculates "Plakette" (the seal year as the record sheet
// shows it) and "Ergebnis" (the overall result as the record sheet's boxes name it).
void UebersichtAbfragen(db::Query& abfrage, const Pruefungszeitraum& zeitraum, const QString& sortierung);
