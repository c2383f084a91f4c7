/*
 * Turns the training dates of a person into week numbers of one plan year and those into the "X"
 * marks of a printed week. SchulungswochenErmitteln is meant to run once per person;
 * SchulungsplanzeileErmitteln then takes its result for each week without reading the data set
 * again.
 */
#include "register/core/Schulungsplan.h"

#include "register/core/Schulungsarten.h"

#include "frame/core/Datumsfunktionen.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace {

int woche(const db::DataSet& person, const QString& feld, int jahr)
{
    const QDate datum = person.FieldByName(feld).AsDate();
    // The year test keeps dates of other years off the plan; -1 matches no week from 0 to 53.
    return datum.isValid() && datum.year() == jahr ? Kalenderwoche(datum) : -1;
}

QString kreuz(const std::array<int, 4>& wochen, int n)
{
    // Two kinds in the same week still give a single "X".
    return std::find(wochen.begin(), wochen.end(), n) != wochen.end() ? QStringLiteral("X") : QString();
}

} // namespace

void SchulungsplanAbfrage(db::Query& q)
{
    q.SetSQL(QStringLiteral("SELECT * FROM Personal ORDER BY Name"));
}

Schulungswochen SchulungswochenErmitteln(const db::DataSet& person, int jahr)
{
    Schulungswochen wochen;
    for (std::size_t i = 0; i < Schulungsarten.size(); ++i) {
        wochen.Erfolgt[i] = woche(person, Schulungsarten[i].letzte, jahr);
        wochen.Vorgeschrieben[i] = woche(person, Schulungsarten[i].naechste, jahr);
        wochen.Geplant[i] = woche(person, Schulungsarten[i].geplant, jahr);
    }
    return wochen;
}

Schulungsplanzeile SchulungsplanzeileErmitteln(const Schulungswochen& wochen, int n)
{
    // The order follows the fields of Schulungsplanzeile, which differs from that of
    // Schulungswochen.
    return {kreuz(wochen.Vorgeschrieben, n), kreuz(wochen.Geplant, n), kreuz(wochen.Erfolgt, n)};
}
