#pragma once

#include "platform/db/Table.h"

#include <QDate>
#include <QHash>
#include <QVariantList>

#include <optional>

namespace db {
class Database;
}

// Column names of AURevision and AURevisionAntworten.
namespace RevisionFeld {
inline const QString ID = QStringLiteral("ID");
inline const QString Datum = QStringLiteral("Datum");
inline const QString Abgeschlossen = QStringLiteral("Abgeschlossen");
inline const QString RevisionID = QStringLiteral("RevisionID");
inline const QString PruefpunktID = QStringLiteral("PruefpunktID");
inline const QString PruefpunktNummer = QStringLiteral("PruefpunktNummer");
inline const QString PruefpunktText = QStringLiteral("PruefpunktText");
inline const QString PruefpunktErfuellt = QStringLiteral("PruefpunktErfüllt");
inline const QString PruefpunktMassnahme = QStringLiteral("PruefpunktMassnahme");
inline const QString NachpruefungDatum = QStringLiteral("NachpruefungDatum");
inline const QString MangelBehoben = QStringLiteral("MangelBehoben");
// Calculated: the number, a line break and the question; and the answer as "ja", "nein" or empty.
inline const QString Frage = QStringLiteral("Frage");
inline const QString Erfuellt = QStringLiteral("Erfuellt");
} // namespace RevisionFeld

// One audit as its row of AURevision holds it; id 0 is a new audit not stored yet.
struct RevisionKopf
{
    int id = 0;
    QDate datum;
    bool abgeschlossen = false;
};

// The newest audit (last in ID order), or nothing when no audit is stored.
std::optional<RevisionKopf> NeuesteRevision(db::Database& db);

// Gives a data set of answers the calculated fields Frage and Erfuellt (declare before it is opened).
void AntwortfelderBerechnen(db::DataSet& antworten);

// The audit being worked on, held in memory: its head and its answers in an in-memory table, which the
// screen edits. Nothing reaches the data folder until Schreiben stores the whole audit in one short
// transaction, so an audit being answered holds no lock that another workstation or program waits for.
// Other workstations see the audit only once it is written.
class RevisionEntwurf
{
public:
    explicit RevisionEntwurf(db::Database& db);
    ~RevisionEntwurf();
    RevisionEntwurf(const RevisionEntwurf&) = delete;
    RevisionEntwurf& operator=(const RevisionEntwurf&) = delete;

    // The answers shown: of the draft while one is active, of the newest stored audit otherwise. In the
    // order of the check points; always open.
    db::Table& Antworten() { return m_antworten; }
    // The audit shown: the draft's, or the newest stored one; nothing when no audit exists.
    const std::optional<RevisionKopf>& Revision() const { return m_revision; }
    bool Aktiv() const { return m_aktiv; }
    // The draft is a new audit that was never written.
    bool Neu() const { return m_aktiv && m_revision && m_revision->id == 0; }

    // Shows the newest stored audit as it stands now; an active draft is dropped. Stays on the same
    // answer position where it can.
    void NeuesteLaden();
    // Begins a draft of a new audit dated heute: one unanswered answer per question of the catalogue
    // (Codes of Typ "AURevisionFrage" in TextKurz order).
    void NeuBeginnen(const QDate& heute);
    // Begins a draft of the newest stored audit with its answers as they stand now.
    void Beginnen();
    // Writes the draft in one transaction, closing the audit when abschliessen; answers are written only
    // where the draft changed them, so that answers stored meanwhile by another workstation stay. Then
    // the stored audit is shown and the draft has ended. When the write fails (db::Error) nothing is
    // stored and the draft stays as it was.
    void Schreiben(bool abschliessen);
    // Drops the draft: the newest stored audit again.
    void Verwerfen();

    // Answers of the audit shown that are not answered yet.
    int Unbeantwortet();
    // Its "nein" answers whose measure is empty or whose re-check date is empty or before heute.
    int NeinUnvollstaendig(const QDate& heute);

private:
    void laden(const std::optional<RevisionKopf>& revision);
    void neuSchreiben(bool abschliessen);
    void aenderungenSchreiben(bool abschliessen);

    db::Database& m_db;
    db::Table m_antworten;
    QString m_entwurf; // the in-memory table's name for SQL
    std::optional<RevisionKopf> m_revision;
    bool m_aktiv = false;
    // The answer, measure and date of each stored answer (by its ID) as they were loaded.
    QHash<int, QVariantList> m_geladen;
};
