/*
 * Gives Bestandsliste its template and a callback that sets up the same query as the sticker list,
 * but for PlakettenTyp::NachweisSiegel, with the year it receives.
 */
#include "records/Frm_Bericht_SonderabgaengeSiegel.h"

#include "records/core/Bestandslisten.h"
#include "records/core/PlakettenArten.h"

TFo_Bericht_SonderabgaengeSiegel::TFo_Bericht_SonderabgaengeSiegel(db::Database& AUDaten,
                                                                   const QString& programmverzeichnis)
    : Bestandsliste(AUDaten, programmverzeichnis, QStringLiteral("SonderabgaengeSiegel.rtm"),
                    [](db::Query& q, int jahr) { SonderabgaengeAbfrage(q, PlakettenTyp::NachweisSiegel, jahr); })
{
}
