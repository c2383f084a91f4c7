/*
 * Binds the equipment list template to a query set up for one kind and sort order, then leaves the
 * output to BerichtAusgeben.
 */
#include "register/Bericht_Geraete.h"

#include "frame/Berichtsausgabe.h"
#include "register/core/Pruefmittelliste.h"

#include "frame/core/DataFirma.h"

TReport_Geraete::TReport_Geraete(db::Database& AUDaten, const QString& programmverzeichnis, const QString& art,
                                 const QString& sortierung)
    : Q(AUDaten)
    , Daten(QStringLiteral("Daten"), Q)
    , Variablen(QStringLiteral("Variablen"))
    , ppReport1(report::templatePath(programmverzeichnis, QStringLiteral("Geraete.rtm")))
    , m_programmverzeichnis(programmverzeichnis)
{
    // Q is both the source behind "Daten" and the data set Ausgeben passes on, so one query serves
    // both.
    GeraetelisteAbfrage(Q, art, sortierung);
    Variablen.setValue(QStringLiteral("AUNummer"), AUNummerErmitteln(AUDaten, true));
    ppReport1.addPipeline(Daten);
    ppReport1.addPipeline(Variablen);
}

void TReport_Geraete::Ausgeben(int ergebnis)
{
    BerichtAusgeben(ppReport1, Q, ergebnis, m_programmverzeichnis);
}
