/*
 * Gives Bestandsliste its template and a callback that queries the single type KfzSiegel, passed
 * as a one-element list, and ignores the year it receives.
 */
#include "records/Frm_Bericht_SonderabgaengeRegSiegel.h"

#include "records/core/Bestandslisten.h"
#include "records/core/PlakettenArten.h"

TFo_Bericht_SonderabgaengeRegSiegel::TFo_Bericht_SonderabgaengeRegSiegel(db::Database& AUDaten,
                                                                         const QString& programmverzeichnis)
    : Bestandsliste(AUDaten, programmverzeichnis, QStringLiteral("SonderabgaengeKfzSiegel.rtm"),
                    [](db::Query& q, int) { SonderabgaengeAllerJahreAbfrage(q, {PlakettenTyp::KfzSiegel}); })
{
}
