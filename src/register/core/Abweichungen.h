#pragma once

#include "platform/db/Table.h"

// The rules of the deviations screen: the open deviations of the newest audit (its answers neither
// fulfilled nor fixed) as a live, editable list; an answer changed to "Ja" or marked fixed leaves it.
class Abweichungen
{
public:
    explicit Abweichungen(db::Database& db);

    // The screen's data set; open.
    db::Table& Offene() { return m_offene; }
    // ID of the newest audit; 0 when there is none.
    int RevisionID() const { return m_revisionID; }

    bool KannVorwaerts();
    bool KannZurueck();
    // Puts the current deviation into edit.
    void Aendern();
    // Asks, then marks the current deviation fixed. True when no open deviation remains: the user was
    // told so and the screen closes.
    bool Behoben();

private:
    db::Table m_offene;
    int m_revisionID = 0;
};
