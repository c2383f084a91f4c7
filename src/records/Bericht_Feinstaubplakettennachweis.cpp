/*
 * Configures the shared column report for three sticker colours; the endings stand in the order
 * red, yellow, green, and the final false leaves "Bestand" as net movement.
 */
#include "records/Bericht_Feinstaubplakettennachweis.h"

TReport_Feinstaubplakettennachweis::TReport_Feinstaubplakettennachweis(db::Database& AUDaten,
                                                                       const QString& programmverzeichnis)
    : Spaltennachweisbericht<3>(AUDaten, programmverzeichnis, QStringLiteral("Feinstaubplakettennachweis.rtm"),
                                {QStringLiteral("_F2"), QStringLiteral("_F3"), QStringLiteral("_F4")},
                                FeinstaubnachweisBerechnen, false)
{
}
