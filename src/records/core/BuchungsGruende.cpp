/*
 * Reads the booking reasons for intakes or special issues from Codes, in the order set by the
 * query.
 */
#include "records/core/BuchungsGruende.h"

#include "platform/db/Query.h"

QList<Buchungsgrund> BuchungsgruendeLaden(db::Database& db, bool zugang)
{
    db::Query q(db, zugang ? QStringLiteral("SELECT TextKurz, WertLogisch FROM Codes WHERE Typ = :typ ORDER BY WertZahlInt")
                           : QStringLiteral("SELECT TextKurz, WertLogisch FROM Codes WHERE Typ = :typ ORDER BY TextKurz"));
    q.ParamByName(QStringLiteral("typ"))
        .SetValue(zugang ? QStringLiteral("AUPLZugang") : QStringLiteral("AUPLSonderabgang"));
    q.Open();
    QList<Buchungsgrund> gruende;
    // Fields are read by position, so both SELECT texts must keep TextKurz first and WertLogisch
    // second.
    for (; !q.Eof(); q.Next())
        gruende.append({q.Fields(0).AsString(), q.Fields(1).AsBoolean()});
    return gruende;
}
