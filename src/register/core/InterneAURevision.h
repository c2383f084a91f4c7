#pragma once

#include "register/core/RevisionEntwurf.h"

#include <QDate>
#include <QString>

// The warning that refuses a new audit while deviations of the last one are open: it names the date of
// the newest audit.
QString AbweichungenZuerstBehebenText(db::Database& db);

// The rules of the internal audit screen: the newest audit with its answers, started, answered, paused
// and closed through an in-memory draft (RevisionEntwurf), and the state queries of the toolbar. "A draft
// is active" is what decides editing, saving and printing.
class InterneAURevision
{
public:
    explicit InterneAURevision(db::Database& db);

    // The screen's data set: the answers shown.
    db::Table& Antworten() { return m_entwurf.Antworten(); }
    const std::optional<RevisionKopf>& Revision() const { return m_entwurf.Revision(); }
    bool EntwurfAktiv() const { return m_entwurf.Aktiv(); }
    // A new audit that was never saved.
    bool NeueRevision() const { return m_entwurf.Neu(); }

    // Shows the newest audit.
    void Oeffnen();

    void Zurueck();
    void Vorwaerts();
    // Starts a new audit from the question catalogue, dated heute, and puts its first answer into edit.
    // Refused with a warning while deviations of an audit are open (AbweichungenOffen): they would no longer
    // be reachable once a newer audit exists.
    void Neu(const QDate& heute);
    // Begins a draft when none is active and puts the current answer into edit.
    void Aendern();
    // Saving and "Pause": writes the draft; the audit stays open.
    void Speichern();
    // Closes the newest audit once every question is answered and every "nein" has a measure and a
    // re-check date from heute on; asks first, and pauses the audit when the user says no.
    void RevisionAbschliessen(const QDate& heute);

    bool KannVorwaerts();
    bool KannZurueck();
    bool KannAendern();
    bool KannNeu();
    bool KannSpeichern();
    bool KannAbschliessen();
    bool KannTabelle();
    bool KannDrucken();

    // False exactly when a draft is active, the current answer is "nein" and its re-check date or its
    // measure is empty.
    bool AntwortVollstaendig();
    // Computes AntwortVollstaendig and answers whether it differs from the result of the last call (the
    // toolbar follows it).
    bool VollstaendigkeitGeaendert();
    // The re-check date and the measure can be entered: the current answer is "nein".
    bool AntwortfelderAktiv();
    // "Prüfpunkt n von m" and "Frage <number>:" of the current answer.
    QString PositionText();
    QString FrageText();

    // The close query: asks while a draft is active (discard a new audit, or save, discard or stay); true
    // when the screen may close.
    bool SchliessenErlaubt();
    // The screen closes: an active draft is dropped.
    void Schliessen();

private:
    bool antwortenOffen();
    void antwortBearbeiten();

    db::Database& m_db;
    RevisionEntwurf m_entwurf;
    bool m_vollstaendig = true;
};
