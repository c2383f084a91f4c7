/*
 * Joins a query over the devices with two computed pipelines, one for the month captions and one
 * for the grid crosses. The grid follows the device on which Q currently stands and is kept in the
 * object between calls.
 */
#include "register/Bericht_Pruefmittelliste.h"

#include "frame/Berichtsausgabe.h"

#include "frame/core/DataFirma.h"

TReport_Pruefmittelliste::TReport_Pruefmittelliste(db::Database& AUDaten, const QString& programmverzeichnis, int jahr)
    : Q(AUDaten)
    , Daten(QStringLiteral("Daten"), Q)
    , Monate(QStringLiteral("Monate"), {QStringLiteral("Monat")}, int(PruefmittelMonate.size()),
             [](int nummer, const QString&) -> QVariant { return PruefmittelMonate.value(nummer); })
    , Gitter(QStringLiteral("Gitter"), {QStringLiteral("Kreuz")}, int(Pruefmittelgitter().size()),
             [this](int zelle, const QString&) -> QVariant {
                 const int geraet = Q.FieldByName(QStringLiteral("ID")).AsInteger();
                 // With 48 cells to a device, the grid is worked out at the first cell and reused
                 // for the other 47. The key is set after the calculation, so an exception there
                 // leaves the old key and the next cell tries again.
                 if (geraet != m_gitterGeraet) {
                     m_gitter = PruefmittelGitter(Q, m_jahr);
                     m_gitterGeraet = geraet;
                 }
                 return m_gitter[std::size_t(zelle)] ? QStringLiteral("X") : QString();
             })
    , Variablen(QStringLiteral("Variablen"))
    , ppReport1(report::templatePath(programmverzeichnis, QStringLiteral("Pruefmittelliste.rtm")))
    , m_programmverzeichnis(programmverzeichnis)
    , m_jahr(jahr)
{
    PruefmittelAbfrage(Q);
    Variablen.setValue(QStringLiteral("AUNummer"), AUNummerErmitteln(AUDaten, true));
    Variablen.setValue(QStringLiteral("Jahr"), jahr);
    for (report::Pipeline* pipeline : std::initializer_list<report::Pipeline*>{&Daten, &Monate, &Gitter, &Variablen})
        ppReport1.addPipeline(*pipeline);
}

void TReport_Pruefmittelliste::Ausgeben(int ergebnis)
{
    BerichtAusgeben(ppReport1, Q, ergebnis, m_programmverzeichnis);
}
