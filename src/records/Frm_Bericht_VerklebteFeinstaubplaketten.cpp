/*
 * Gives Bestandsliste its template, a query by year and the warning mode for an empty result, then
 * adds one variable for the template.
 */
#include "records/Frm_Bericht_VerklebteFeinstaubplaketten.h"

#include "records/core/Bestandslisten.h"

#include "frame/core/DataFirma.h"

TFo_Bericht_VerklebteFeinstaubplaketten::TFo_Bericht_VerklebteFeinstaubplaketten(db::Database& AUDaten,
                                                                                 const QString& programmverzeichnis)
    : Bestandsliste(AUDaten, programmverzeichnis, QStringLiteral("FeinstaubplakettenVerwendung.rtm"),
                    [](db::Query& q, int jahr) { VerklebteFeinstaubplakettenAbfrage(q, jahr); }, OhneDaten::Warnung)
{
    // Variablen is inherited, so it can be filled once the base constructor has finished.
    Variablen.setValue(QStringLiteral("Kontrollnummer"), AUNummerErmitteln(AUDaten, true));
}
