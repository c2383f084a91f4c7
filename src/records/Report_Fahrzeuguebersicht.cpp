/*
 * Feeds the template from two linked queries, one for the vehicles and one for the records of the
 * current vehicle. The constructor sets up the link and the pipelines; SetSiegeljahr() has to come
 * before Ausgeben(), as it supplies the vehicles' query.
 */
#include "records/Report_Fahrzeuguebersicht.h"

#include "records/core/Bestandslisten.h"

TBericht_Fahrzeuguebersicht::TBericht_Fahrzeuguebersicht(db::Database& AUDaten, const QString& programmverzeichnis)
    : Q_Gruppen(AUDaten)
    , DS_Gruppen(&Q_Gruppen)
    , Q_Daten(AUDaten)
    , Gruppen(QStringLiteral("Gruppen"), Q_Gruppen)
    , Daten(QStringLiteral("Daten"), Q_Daten)
    , Variablen(QStringLiteral("Variablen"))
    , ppReport1(report::templatePath(programmverzeichnis, QStringLiteral("Fahrzeugübersicht.rtm")))
    , m_programmverzeichnis(programmverzeichnis)
{
    FahrzeugDatenAbfrage(Q_Daten);
    // Makes the records follow the current row of Q_Gruppen, so each vehicle brings only its own
    // records.
    Q_Daten.SetMasterSource(&DS_Gruppen);
    // The list type is spelled out because the three pointers have different types and none could
    // be deduced.
    for (report::Pipeline* pipeline : std::initializer_list<report::Pipeline*>{&Gruppen, &Daten, &Variablen})
        ppReport1.addPipeline(*pipeline);
}

void TBericht_Fahrzeuguebersicht::SetSiegeljahr(int siegeljahr)
{
    FahrzeugGruppenAbfrage(Q_Gruppen, siegeljahr);
    Variablen.setValue(QStringLiteral("Siegeljahr"), siegeljahr);
    Variablen.setValue(QStringLiteral("Jahr"), siegeljahr);
}

void TBericht_Fahrzeuguebersicht::Ausgeben(int ergebnis)
{
    BerichtAusgeben(ppReport1, Q_Gruppen, ergebnis, m_programmverzeichnis);
}
