/*
 * Keeps a live list of the open deviations of one audit. The constructor picks the newest audit,
 * narrows the answers to it by an index range and then filters out the settled ones. The filter
 * stays on while the user works, so a posted row that no longer matches drops out; Behoben relies
 * on this to notice that the list has run empty.
 */
#include "register/core/Abweichungen.h"

#include "register/core/RevisionEntwurf.h"

#include "platform/core/Meldungen.h"

Abweichungen::Abweichungen(db::Database& db)
    : m_offene(db, QStringLiteral("AURevisionAntworten"))
{
    // Without an audit the ID stays 0 and the range below asks for audit 0.
    if (const std::optional<RevisionKopf> neueste = NeuesteRevision(db))
        m_revisionID = neueste->id;
    AntwortfelderBerechnen(m_offene);
    m_offene.SetIndexName(QStringLiteral("ixRevisionID"));
    m_offene.SetRange({m_revisionID}, {m_revisionID});
    // "<>" keeps the rows whose flag is empty.
    m_offene.SetFilter(QStringLiteral("(PruefpunktErfüllt <> TRUE) and (MangelBehoben <> TRUE)"));
    m_offene.SetFiltered(true);
    m_offene.Open();
}

bool Abweichungen::KannVorwaerts()
{
    // RecNo counts from 1: of three rows, the first two allow moving on. A row being edited blocks
    // both directions.
    return m_offene.State() == db::DataSetState::Browse && m_offene.RecNo() < m_offene.RecordCount();
}

bool Abweichungen::KannZurueck()
{
    return m_offene.State() == db::DataSetState::Browse && m_offene.RecNo() > 1;
}

void Abweichungen::Aendern()
{
    if (!m_offene.IsEmpty())
        m_offene.Edit();
}

bool Abweichungen::Behoben()
{
    if (m_offene.IsEmpty())
        return false;
    if (MeldungAnzeigen(QStringLiteral("Haben Sie den Mangel endgültig abgestellt ?"), MeldungsArt::Frage,
                        Schaltflaeche::JaNein)
        != ui::Button::Ja)
        return false;
    m_offene.Edit();
    m_offene.FieldByName(RevisionFeld::MangelBehoben).SetAsBoolean(true);
    m_offene.Post();
    // Posting has already taken the row out through the filter, so a list that is not empty means
    // another deviation is waiting.
    if (!m_offene.IsEmpty())
        return false;
    MeldungAnzeigen(QStringLiteral("Keine weiteren erkannten Abweichungen mehr vorhanden."), MeldungsArt::Information,
                    Schaltflaeche::Ok);
    return true;
}
