#include "records/Report_FSKundeninfo.h"

#include "platform/report/Printing.h"
#include "platform/report/TFo_Vorschau.h"

TBericht_FSKundeninfo::TBericht_FSKundeninfo(db::Database& AUDaten, const QString& Vorlage)
    : m_daten(AUDaten)
    , Pipe_Daten(QStringLiteral("Daten"), m_daten.Daten())
    , Pipe_Firma(QStringLiteral("Firma"), m_daten.Firma())
    , m_bericht(Vorlage)
{
    m_bericht.addPipeline(Pipe_Daten);
    m_bericht.addPipeline(Pipe_Firma);
}

bool TBericht_FSKundeninfo::Vorbereiten(int ID)
{
    m_bericht.loadTemplate();
    if (m_daten.Oeffnen(ID))
        return true;
    report::showNoData();
    return false;
}

bool TBericht_FSKundeninfo::Drucken(QWidget* parent)
{
    return report::printReport(m_bericht, parent);
}

bool TBericht_FSKundeninfo::Vorschau(const QString& Programmverzeichnis)
{
    return TFo_Vorschau::anzeigen(m_bericht, Programmverzeichnis);
}
