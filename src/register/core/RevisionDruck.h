#pragma once

#include "register/core/RevisionEntwurf.h"

#include "platform/db/Query.h"

#include <QList>

// What the two audit printouts read: the chosen audit's row ("AURevision"), its answers or, with the
// deviation switch, its open deviations ("AURevisionAntworten", ordered by PruefpunktNummer as text), and
// the year of its date ("Variablen"."Jahr").
class RevisionDruck
{
public:
    explicit RevisionDruck(db::Database& db);

    // Chooses the audit to print.
    void RevisionWaehlen(int id);
    // Switches to the open deviations of the newest audit.
    void SetAbweichung(bool abweichung);

    int RevisionID() const { return m_id; }
    int Jahr() const { return m_jahr; }
    db::Query& Revision() { return m_revision; }
    db::Query& Antworten() { return m_antworten; }
    // Opens the answers; true when there is nothing to print.
    bool Leer();

private:
    void abfragenSetzen();

    db::Database& m_db;
    db::Query m_revision;
    db::Query m_antworten;
    int m_id = 0;
    int m_jahr = 0;
    bool m_abweichung = false;
};

// Every audit by date, for the print dialog's choice "Revision vom:".
QList<RevisionKopf> AlleRevisionen(db::Database& db);
