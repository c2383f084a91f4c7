/*
 * Configures the shared column report for one column with an empty field ending; true includes the
 * opening stock.
 */
#include "records/Bericht_RegSiegelnachweis.h"

TReport_RegSiegelnachweis::TReport_RegSiegelnachweis(db::Database& AUDaten, const QString& programmverzeichnis)
    : Spaltennachweisbericht<1>(AUDaten, programmverzeichnis, QStringLiteral("KfzSiegelnachweis.rtm"), {QString()},
                                KfzSiegelnachweisBerechnen, true)
{
}
