/*
 * Shows one fixed error message with an Ok button, asking the user to end the programs that use
 * the data before starting the statistics sending again.
 */
#include "statistics/core/Tabellenbelegt.h"

#include "platform/core/Meldungen.h"

void TabellenBelegtMelden()
{
    MeldungAnzeigen(QStringLiteral("Tarvex kann nicht exklusiv auf die Daten zugreifen.\r\n\r\n"
                                   "Bitte beenden Sie ein evtl. vorhandenes Importmodul\r\n"
                                   "bzw. im Netzwerk laufende Tarvex Programme und\r\n"
                                   "starten Sie den Versand der Statistik erneut."),
                    MeldungsArt::Fehler, Schaltflaeche::Ok);
}
