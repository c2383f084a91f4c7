/*
 * Prints the overview of sticker issues for a period and order fixed at construction. The
 * constructor only fills the variables and registers the pipelines; the records are fetched when
 * the output is requested.
 */
#include "records/Report_PruefungsuebersichtFeinstaubplaketten.h"

#include "platform/report/Printing.h"

// Pipe_Daten is built on a data set of m_daten, so m_daten has to be initialised first. The period
// serves the template through the variables and the query through m_zeitraum.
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

void TBericht_PruefungsuebersichtFeinstaubplaketten::Ausgeben(int Ergebnis, const QString& Programmverzeichnis,
                                                              QWidget* parent)
{
    // Each call opens the data again with the stored period and order; the result decides whether
    // there is something to print.
    report::outputReport(m_bericht, m_daten.Oeffnen(m_zeitraum, m_sortierung), Ergebnis, Programmverzeichnis, parent);
}
