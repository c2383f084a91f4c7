/*
 * Gives Bestandsliste its template and a callback that sets up the query for
 * PlakettenTyp::Pruefplakette with the year it receives.
 */
#include "records/Frm_Bericht_Sonderabgaenge.h"

#include "records/core/Bestandslisten.h"
#include "records/core/PlakettenArten.h"

TFo_Bericht_Sonderabgaenge::TFo_Bericht_Sonderabgaenge(db::Database& AUDaten, const QString& programmverzeichnis)
    : Bestandsliste(AUDaten, programmverzeichnis, QStringLiteral("Sonderabgaenge.rtm"),
                    [](db::Query& q, int jahr) { SonderabgaengeAbfrage(q, PlakettenTyp::Pruefplakette, jahr); })
{
}
