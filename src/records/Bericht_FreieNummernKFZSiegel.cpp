/*
 * Lists free seal numbers; the query ignores the stored year.
 */
#include "records/Bericht_FreieNummernKFZSiegel.h"

#include "records/core/Bestandslisten.h"

TReport_FreieNummernKFZSiegel::TReport_FreieNummernKFZSiegel(db::Database& AUDaten, const QString& programmverzeichnis)
    : Bestandsliste(AUDaten, programmverzeichnis, QStringLiteral("FreieNummernKFZSiegel.rtm"),
                    [](db::Query& q, int) { FreieSiegelnummernAbfrage(q); })
{
}

void TReport_FreieNummernKFZSiegel::Ausgeben(int ergebnis)
{
    abfrageSetzen();
    // Opened here and printed without handing over the query, so an empty result still yields a
    // page.
    Q.Open();
    BerichtAusgeben(ppReport1, ergebnis, programmverzeichnis());
}
