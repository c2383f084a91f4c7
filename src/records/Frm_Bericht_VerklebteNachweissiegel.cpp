/*
 * Gives Bestandsliste its template, a seal query by year and the warning mode for an empty result.
 */
#include "records/Frm_Bericht_VerklebteNachweissiegel.h"

#include "records/core/Bestandslisten.h"

#include "frame/core/DataFirma.h"

TFo_Bericht_VerklebteNachweissiegel::TFo_Bericht_VerklebteNachweissiegel(db::Database& AUDaten,
                                                                         const QString& programmverzeichnis)
    : Bestandsliste(AUDaten, programmverzeichnis, QStringLiteral("KfzSiegelVerwendung.rtm"),
                    [](db::Query& q, int jahr) { VerklebteKfzSiegelAbfrage(q, jahr); }, OhneDaten::Warnung)
{
    // Set in the constructor body because Variablen belongs to the base; the number is read once,
    // when the report object is created.
    Variablen.setValue(QStringLiteral("Kontrollnummer"), AUNummerErmitteln(AUDaten, true));
}
