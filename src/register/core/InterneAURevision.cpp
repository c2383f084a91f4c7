/*
 * Controls how an audit is started, answered, paused and closed. The newest audit is loaded first;
 * Neu or Aendern then opens a draft in m_entwurf, and saving, closing the audit or leaving the
 * screen writes or discards it. The Kann methods tell which actions the present state allows. Many
 * of them depend on AntwortVollstaendig, so a "Nein" without date and measure keeps the user on
 * that answer.
 */
#include "register/core/InterneAURevision.h"

#include "frame/core/Abweichungsstand.h"
#include "platform/core/Meldungen.h"

namespace {

void warnung(const QString& text)
{
    MeldungAnzeigen(text, MeldungsArt::Warnung, Schaltflaeche::Ok);
}

bool leer(const db::Field& feld)
{
    // A text of nothing but blanks counts as empty, so blanks do not pass as a measure.
    return feld.AsString().trimmed().isEmpty();
}

} // namespace

QString AbweichungenZuerstBehebenText(db::Database& db)
{
    const std::optional<RevisionKopf> letzte = NeuesteRevision(db);
    // Without an audit the message is still built, only with an empty date.
    return QStringLiteral("Sie haben aus der letzten Revision vom\r\n")
           + (letzte ? letzte->datum.toString(QStringLiteral("dd.MM.yyyy")) : QString())
           + QStringLiteral(" noch nicht alle erkannten\r\nAbweichungen behoben.\r\n\r\nBeheben Sie zuerst diese "
                            "Abweichungen bevor\r\nSie eine neue Revision durchführen.");
}

InterneAURevision::InterneAURevision(db::Database& db)
    : m_db(db)
    , m_entwurf(db)
{
    m_entwurf.NeuesteLaden();
    // "Ja" needs neither date nor measure: choosing it while editing clears them.
    Antworten().FieldByName(RevisionFeld::PruefpunktErfuellt).OnChange = [](db::Field& erfuellt) {
        // Unanswered questions and "Nein" keep their date and measure.
        if (erfuellt.IsNull() || !erfuellt.AsBoolean())
            return;
        // The row is reached through the changed field itself; the handler captures nothing and so
        // does not depend on this object.
        erfuellt.dataSet().FieldByName(RevisionFeld::NachpruefungDatum).Clear();
        erfuellt.dataSet().FieldByName(RevisionFeld::PruefpunktMassnahme).Clear();
    };
}

void InterneAURevision::Oeffnen()
{
    m_entwurf.NeuesteLaden();
}

void InterneAURevision::Zurueck()
{
    Antworten().Prior();
}

void InterneAURevision::Vorwaerts()
{
    Antworten().Next();
}

void InterneAURevision::Neu(const QDate& heute)
{
    if (!KannNeu())
        return;
    // Tested before the draft begins, so a refusal leaves the loaded audit as it is.
    if (AbweichungenOffen(m_db, heute)) {
        warnung(AbweichungenZuerstBehebenText(m_db));
        return;
    }
    m_entwurf.NeuBeginnen(heute);
    // Resets the state that VollstaendigkeitGeaendert compares with, so a change is measured from
    // a complete answer.
    m_vollstaendig = true;
    antwortBearbeiten();
}

void InterneAURevision::Aendern()
{
    // With a draft already running, only the current answer is put into edit; beginning again is
    // skipped.
    if (!EntwurfAktiv()) {
        if (!KannAendern())
            return;
        m_entwurf.Beginnen();
    }
    antwortBearbeiten();
}

void InterneAURevision::Speichern()
{
    // false writes the answers but leaves the audit open for later work; RevisionAbschliessen
    // passes true.
    if (EntwurfAktiv())
        m_entwurf.Schreiben(false);
}

void InterneAURevision::RevisionAbschliessen(const QDate& heute)
{
    if (!EntwurfAktiv())
        m_entwurf.NeuesteLaden(); // the audit as it stands now
    if (!Revision() || Revision()->abgeschlossen)
        return;
    // Ends a pending edit first, so that the counts below include the answer being entered.
    Antworten().CheckBrowseMode();
    if (m_entwurf.Unbeantwortet() > 0) {
        warnung(QStringLiteral("Abschließen ist erst möglich wenn Sie alle Fragen beantwortet haben."));
        return;
    }
    // The day is passed along because a re-check date only counts from today on.
    if (m_entwurf.NeinUnvollstaendig(heute) > 0) {
        warnung(QStringLiteral("Abschließen ist erst möglich wenn Sie zu allen Fragen, \r\ndie Sie mit nein "
                                             "beantwortet haben ein gültiges Datum (ab heute)\r\nund eine Massnahme "
                                             "eingegeben haben."));
        return;
    }
    // Declining does not lose anything entered: the draft is then saved as with a pause.
    if (MeldungAnzeigen(QStringLiteral("Nach dem Abschließen können Sie die Revision\r\nnicht mehr Ändern.\r\n\r\n"
                                       "Möchten Sie später an der Revision\r\nweiterarbeiten so drücken Sie bitte "
                                       "Pause.\r\n\r\nMöchten Sie die Revision abschließen?"),
                        MeldungsArt::Frage, Schaltflaeche::JaNein)
        == ui::Button::Ja)
        m_entwurf.Schreiben(true);
    else
        Speichern();
}

bool InterneAURevision::KannVorwaerts()
{
    // An incomplete answer blocks moving even when there are further rows.
    return antwortenOffen() && Antworten().RecNo() < Antworten().RecordCount() && AntwortVollstaendig();
}

bool InterneAURevision::KannZurueck()
{
    return antwortenOffen() && Antworten().RecNo() > 1 && AntwortVollstaendig();
}

bool InterneAURevision::KannAendern()
{
    return !EntwurfAktiv() && Revision() && !Revision()->abgeschlossen;
}

bool InterneAURevision::KannNeu()
{
    // Never true together with KannAendern, which needs an audit that is still open.
    return !Revision() || Revision()->abgeschlossen;
}

bool InterneAURevision::KannSpeichern()
{
    return EntwurfAktiv() && AntwortVollstaendig();
}

bool InterneAURevision::KannAbschliessen()
{
    return Revision() && !Revision()->abgeschlossen && AntwortVollstaendig();
}

bool InterneAURevision::KannTabelle()
{
    // Needs another answer to move to: with a single answer, or while the current one is
    // incomplete, this is false.
    return KannZurueck() || KannVorwaerts();
}

bool InterneAURevision::KannDrucken()
{
    return !EntwurfAktiv() && Antworten().State() == db::DataSetState::Browse;
}

bool InterneAURevision::AntwortVollstaendig()
{
    // Outside a draft, or without a current answer, there is nothing to complete; true keeps the
    // callers from being blocked.
    if (!EntwurfAktiv() || !antwortenOffen() || Antworten().IsEmpty())
        return true;
    const db::Field& erfuellt = Antworten().FieldByName(RevisionFeld::PruefpunktErfuellt);
    // An unanswered question passes, so the user may skip it for now. Closing the audit catches it
    // through Unbeantwortet().
    if (erfuellt.IsNull() || erfuellt.AsBoolean())
        return true;
    return !Antworten().FieldByName(RevisionFeld::NachpruefungDatum).IsNull()
           && !leer(Antworten().FieldByName(RevisionFeld::PruefpunktMassnahme));
}

bool InterneAURevision::VollstaendigkeitGeaendert()
{
    // Each call stores the new state, so a switch is reported once; a second call straight
    // afterwards answers false.
    const bool vorher = m_vollstaendig;
    m_vollstaendig = AntwortVollstaendig();
    return m_vollstaendig != vorher;
}

bool InterneAURevision::AntwortfelderAktiv()
{
    if (!antwortenOffen() || Antworten().IsEmpty())
        return false;
    const db::Field& erfuellt = Antworten().FieldByName(RevisionFeld::PruefpunktErfuellt);
    // Only a "Nein" calls for a date and a measure; an unanswered question leaves those fields
    // inactive.
    return !erfuellt.IsNull() && !erfuellt.AsBoolean();
}

QString InterneAURevision::PositionText()
{
    if (!antwortenOffen())
        return QString();
    return QStringLiteral("Prüfpunkt ") + QString::number(Antworten().RecNo()) + QStringLiteral(" von ")
           + QString::number(Antworten().RecordCount());
}

QString InterneAURevision::FrageText()
{
    if (!antwortenOffen() || Antworten().IsEmpty())
        return QString();
    return QStringLiteral("Frage ") + Antworten().FieldByName(RevisionFeld::PruefpunktNummer).AsString()
           + QStringLiteral(":");
}

bool InterneAURevision::SchliessenErlaubt()
{
    if (!EntwurfAktiv())
        return true;
    // Mind the opposite meaning of "Ja": here it discards a new audit, in the question further
    // down it saves the answers.
    if (NeueRevision()) {
        if (MeldungAnzeigen(QStringLiteral("Sie haben die Revison noch nicht gespeichert.\r\nSie können die "
                                           "Revision auch unterbrechen.\r\nWollen Sie wirklich alle Eingaben "
                                           "Verwerfen ?"),
                            MeldungsArt::Warnung, Schaltflaeche::JaNein)
            != ui::Button::Ja)
            return false;
        m_entwurf.Verwerfen();
        return true;
    }
    const ui::Button speichern =
        MeldungAnzeigen(QStringLiteral("Sollen Ihre Antworten zu den Revisionsfragen\r\ngespeichert werden?"),
                        MeldungsArt::Frage, Schaltflaeche::JaNeinAbbrechen);
    // Cancelling has to be sorted out first, because below every answer other than "Ja" discards
    // the draft.
    if (speichern == ui::Button::Abbrechen)
        return false;
    if (speichern == ui::Button::Ja)
        m_entwurf.Schreiben(false);
    else
        m_entwurf.Verwerfen();
    return true;
}

void InterneAURevision::Schliessen()
{
    // Discards without asking; the question to the user belongs to SchliessenErlaubt, which has to
    // run before this.
    if (EntwurfAktiv())
        m_entwurf.Verwerfen();
}

bool InterneAURevision::antwortenOffen()
{
    return Antworten().Active();
}

void InterneAURevision::antwortBearbeiten()
{
    if (!Antworten().IsEmpty())
        Antworten().Edit();
}
