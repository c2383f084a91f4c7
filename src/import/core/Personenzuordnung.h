#pragma once

#include "platform/db/Table.h"

#include <QHash>
#include <QSet>

namespace im {

// The mapping of performing operators (as the tester names them) to responsible persons, as the options
// screen edits it: a copy of audpzuvp in the in-memory table MD_VeraPers (fields Nr, id, name,
// personal_id) and the responsible persons in MD_Personen (ID, VerantwPerson = "Anrede Vorname Name").
class Personenzuordnung
{
public:
    explicit Personenzuordnung(db::Database& db);
    ~Personenzuordnung();
    Personenzuordnung(const Personenzuordnung&) = delete;
    Personenzuordnung& operator=(const Personenzuordnung&) = delete;

    db::Table& zuordnung() { return m_zuordnung; }
    db::Table& personen() { return m_personen; }
    bool geaendert() const { return m_geaendert; }
    // The text of a responsible person as MD_Personen shows it; empty for one that is not listed.
    QString personText(qint64 id) const { return m_personenTexte.value(id); }

    // Drops the rows whose person is gone, then copies audpzuvp and the responsible persons.
    void Laden();
    // Writes the copy back into audpzuvp in one transaction (nothing when nothing changed) and drops the
    // rows whose person is gone. A row still being typed is posted first; its checks may refuse it
    // (db::Abort, nothing written). A new row nothing was typed into is dropped.
    void Speichern();
    // A new row to type into.
    void Hinzufuegen();
    // Removes the current row (a row still being typed is dropped).
    void Loeschen();

private:
    void verwaisteLoeschen();

    db::Database& m_db;
    db::Table m_zuordnung;
    db::Table m_personen;
    QSet<qint64> m_ids; // the audpzuvp rows known since loading
    QHash<qint64, QString> m_personenTexte;
    bool m_laden = false;
    bool m_geaendert = false;
};

} // namespace im
