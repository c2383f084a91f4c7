/*
 * Finds the nearest years before and after a given year that have inspections, with one aggregate
 * query.
 */
#include "statistics/core/Statistikjahre.h"

#include "platform/db/Query.h"

Nachbarjahre NachbarjahreErmitteln(db::Database& datenbank, int jahr)
{
    // MAX and MIN skip the NULL of an unmatched CASE: with 2008, 2010 and 2012 on file, 2010 gives
    // 2008 and 2012.
    db::Query q(datenbank, QStringLiteral("SELECT MAX(CASE WHEN PruefungJahr < :Jahr THEN PruefungJahr END), "
                                          "MIN(CASE WHEN PruefungJahr > :Jahr THEN PruefungJahr END) "
                                          "FROM AUPruefung WHERE wahr(PruefungGeloescht) IS NOT 1"));
    q.ParamByName(QStringLiteral("Jahr")).SetAsInteger(jahr);
    q.Open();
    Nachbarjahre jahre;
    if (!q.Fields(0).IsNull())
        jahre.vorher = q.Fields(0).AsInteger();
    if (!q.Fields(1).IsNull())
        jahre.nachher = q.Fields(1).AsInteger();
    return jahre;
}
