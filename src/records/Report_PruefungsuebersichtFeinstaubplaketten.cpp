#include "records/Report_PruefungsuebersichtFeinstaubplaketten.h"

#include "platform/report/Printing.h"
#include "platform/report/TFo_Vorschau.h"

TBericht_PruefungsuebersichtFeinstaubplaketten::TBericht_PruefungsuebersichtFeinstaubplaketten(
    db::Database& AUDaten, const QString& Vorlage, const Ausgabezeitraum& Zeitraum, const QString& Sortierung)
    : m_daten(AUDaten)
    , m_zeitraum(Zeitraum)
    , m_sortierung(Sortierung)
    , Pipe_Daten(QStringLiteral("Daten"), m_daten.Daten())
    , Variablen(QStringLiteral("Variablen"))
    , m_bericht(Vorlage)
{
    m_bericht.addPipeline(Pipe_Daten);
    m_bericht.addPipeline(Variablen);
    Variablen.setValue(QStringLiteral("StartJahr"), Zeitraum.startJahr);
    Variablen.setValue(QStringLiteral("StartMonat"), Zeitraum.startMonat);
    Variablen.setValue(QStringLiteral("EndeJahr"), Zeitraum.endeJahr);
    Variablen.setValue(QStringLiteral("EndeMonat"), Zeitraum.endeMonat);
}

bool TBericht_PruefungsuebersichtFeinstaubplaketten::Drucken(QWidget* parent)
{
    m_bericht.loadTemplate();
    if (!m_daten.Oeffnen(m_zeitraum, m_sortierung)) {
        report::showNoData();
        return false;
    }
    return report::printReport(m_bericht, parent);
}

bool TBericht_PruefungsuebersichtFeinstaubplaketten::Vorschau(const QString& Programmverzeichnis)
{
    m_daten.Oeffnen(m_zeitraum, m_sortierung);
    return TFo_Vorschau::anzeigen(m_bericht, Programmverzeichnis);
}
