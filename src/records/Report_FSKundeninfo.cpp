/*
 * Connects the data of one sticker issue with its template; the record is looked up on output, not
 * on construction.
 */
#include "records/Report_FSKundeninfo.h"

#include "platform/report/Printing.h"

// The pipelines take their data sets from m_daten, so that member has to stay declared before
// them.
TBericht_FSKundeninfo::TBericht_FSKundeninfo(db::Database& AUDaten, const QString& Vorlage)
    : m_daten(AUDaten)
    , Pipe_Daten(QStringLiteral("Daten"), m_daten.Daten())
    , Pipe_Firma(QStringLiteral("Firma"), m_daten.Firma())
    , m_bericht(Vorlage)
{
    m_bericht.addPipeline(Pipe_Daten);
    m_bericht.addPipeline(Pipe_Firma);
}

void TBericht_FSKundeninfo::Ausgeben(int ID, int Ergebnis, const QString& Programmverzeichnis, QWidget* parent)
{
    // Oeffnen() runs first, as an argument, and its result tells outputReport() whether there is
    // anything to print.
    report::outputReport(m_bericht, m_daten.Oeffnen(ID), Ergebnis, Programmverzeichnis, parent);
}
