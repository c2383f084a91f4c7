/*
 * Prints a single sorted query of inspections. ZeitraumSetzen() opens the query and Ausgeben()
 * tests it for records, so they have to be called in that order.
 */
#include "records/Report_Pruefungsuebersicht.h"

#include "records/core/Pruefungsuebersicht.h"

#include "platform/report/Printing.h"

TBericht_Pruefungsuebersicht::TBericht_Pruefungsuebersicht(db::Database& AUDaten, const QString& programmverzeichnis)
    : Q(AUDaten)
    , Pipe_Pruefungen(QStringLiteral("Pipe_Pruefungen"), Q)
    , Variablen(QStringLiteral("Variablen"))
    , ppReport1(report::templatePath(programmverzeichnis, QStringLiteral("Prüfungsübersicht.rtm")))
    , m_programmverzeichnis(programmverzeichnis)
{
    ppReport1.addPipeline(Pipe_Pruefungen);
    ppReport1.addPipeline(Variablen);
}

// The period goes two ways: into the variables, which the template can print, and into the query,
// which selects the records. Both come from the same argument and so cannot differ.
void TBericht_Pruefungsuebersicht::ZeitraumSetzen(const Pruefungszeitraum& zeitraum, const QString& sortierung)
{
    Variablen.setValue(QStringLiteral("StartJahr"), zeitraum.startJahr);
    Variablen.setValue(QStringLiteral("StartMonat"), zeitraum.startMonat);
    Variablen.setValue(QStringLiteral("EndeJahr"), zeitraum.endeJahr);
    Variablen.setValue(QStringLiteral("EndeMonat"), zeitraum.endeMonat);
    // The query has to receive its text and period before it is opened. A later call replaces both
    // for a new period.
    UebersichtAbfragen(Q, zeitraum, sortierung);
    Q.Open();
}

void TBericht_Pruefungsuebersicht::Ausgeben(int ergebnis, QWidget* parent)
{
    report::outputReport(ppReport1, !Q.IsEmpty(), ergebnis, m_programmverzeichnis, parent);
}
