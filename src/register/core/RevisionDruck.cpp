/*
 * Keeps two queries, the audit's row and its answers, set to the same audit ID for printing. A
 * change of audit or of the deviation switch goes through abfragenSetzen, which rebuilds the
 * answers' SQL and sets both parameters. The answers are opened later, by Leer or by the user of
 * the query.
 */
#include "register/core/RevisionDruck.h"

RevisionDruck::RevisionDruck(db::Database& db)
    : m_db(db)
    , m_revision(db, QStringLiteral("SELECT * FROM AURevision WHERE ID = :ID"))
    , m_antworten(db)
{
    abfragenSetzen();
}

void RevisionDruck::RevisionWaehlen(int id)
{
    m_id = id;
    abfragenSetzen();
    m_revision.Open();
    // Without a matching row the year is 0.
    m_jahr = m_revision.IsEmpty() ? 0 : m_revision.FieldByName(RevisionFeld::Datum).AsDate().year();
}

void RevisionDruck::SetAbweichung(bool abweichung)
{
    m_abweichung = abweichung;
    if (!abweichung) {
        abfragenSetzen();
        return;
    }
    // Switching on replaces the audit chosen before by the newest one, or by ID 0 when none is
    // stored; switching off keeps the current ID.
    const std::optional<RevisionKopf> neueste = NeuesteRevision(m_db);
    RevisionWaehlen(neueste ? neueste->id : 0);
}

bool RevisionDruck::Leer()
{
    m_antworten.Open();
    return m_antworten.IsEmpty();
}

void RevisionDruck::abfragenSetzen()
{
    m_revision.Close();
    m_revision.ParamByName(RevisionFeld::ID).SetAsInteger(m_id);
    // IS NOT 1 also holds for NULL, so an unanswered check point counts as an open deviation just
    // like a "nein".
    m_antworten.SetSQL(QStringLiteral("SELECT * FROM AURevisionAntworten WHERE RevisionID = :ID")
                       + (m_abweichung ? QStringLiteral(" AND wahr(MangelBehoben) IS NOT 1 "
                                                        "AND wahr(\"PruefpunktErfüllt\") IS NOT 1")
                                       : QString())
                       + QStringLiteral(" ORDER BY RevisionID, PruefpunktNummer"));
    m_antworten.ParamByName(RevisionFeld::ID).SetAsInteger(m_id);
}

QList<RevisionKopf> AlleRevisionen(db::Database& db)
{
    QList<RevisionKopf> revisionen;
    db::Query q(db, QStringLiteral("SELECT ID, Datum, Abgeschlossen FROM AURevision ORDER BY Datum, ID"));
    for (q.Open(); !q.Eof(); q.Next())
        revisionen.append({q.Fields(0).AsInteger(), q.Fields(1).AsDate(), q.Fields(2).AsBoolean()});
    return revisionen;
}
