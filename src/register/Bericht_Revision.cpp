/*
 * Couples the audit data with a template and prints or previews it. A caller first picks the data
 * with RevisionWaehlen or SetAbweichung, which also renew "Jahr", and then calls Drucken or
 * Vorschau; both stop early when there are no rows.
 */
#include "register/Bericht_Revision.h"

#include "platform/report/Printing.h"
#include "platform/report/TFo_Vorschau.h"

TReport_Revision::TReport_Revision(db::Database& AUDaten, const QString& Vorlage)
    : m_daten(AUDaten)
    , Pipe_AURevision(QStringLiteral("AURevision"), m_daten.Revision())
    , Pipe_AURevisionAntworten(QStringLiteral("AURevisionAntworten"), m_daten.Antworten())
    , Variablen(QStringLiteral("Variablen"))
    , m_bericht(Vorlage)
{
    m_bericht.addPipeline(Pipe_AURevision);
    m_bericht.addPipeline(Pipe_AURevisionAntworten);
    m_bericht.addPipeline(Variablen);
    Variablen.setValue(QStringLiteral("Jahr"), 0);
}

void TReport_Revision::RevisionWaehlen(int ID)
{
    m_daten.RevisionWaehlen(ID);
    // The year is read after the choice, because it belongs to the audit just selected.
    Variablen.setValue(QStringLiteral("Jahr"), m_daten.Jahr());
}

void TReport_Revision::SetAbweichung(bool Abweichung)
{
    m_daten.SetAbweichung(Abweichung);
    Variablen.setValue(QStringLiteral("Jahr"), m_daten.Jahr());
}

bool TReport_Revision::Drucken(QWidget* parent)
{
    if (!datenVorhanden())
        return false;
    m_bericht.loadTemplate();
    return report::printReport(m_bericht, parent);
}

bool TReport_Revision::Vorschau(const QString& Programmverzeichnis)
{
    return datenVorhanden() && TFo_Vorschau::anzeigen(m_bericht, Programmverzeichnis);
}

// Shows the no-data information itself, so callers need no message of their own on false.
bool TReport_Revision::datenVorhanden()
{
    if (!m_daten.Leer())
        return true;
    report::showNoData();
    return false;
}
