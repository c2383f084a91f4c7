/*
 * Gives Bestandsliste its template and a callback that queries the three particulate colours
 * together.
 */
#include "records/Frm_Bericht_SonderabgaengeFeinstaubplaketten.h"

#include "records/core/Bestandslisten.h"
#include "records/core/PlakettenArten.h"

TFo_Bericht_SonderabgaengeFeinstaubplaketten::TFo_Bericht_SonderabgaengeFeinstaubplaketten(
    db::Database& AUDaten, const QString& programmverzeichnis)
    : Bestandsliste(AUDaten, programmverzeichnis, QStringLiteral("SonderabgaengeFeinstaubplaketten.rtm"),
                    [](db::Query& q, int) {
                        // The callback's year stays unnamed and unused because this query takes no
                        // year; the signature is the one Bestandsliste shares among its lists.
                        SonderabgaengeAllerJahreAbfrage(
                            q, {PlakettenTyp::FeinstaubRot, PlakettenTyp::FeinstaubGelb, PlakettenTyp::FeinstaubGruen});
                    })
{
}
