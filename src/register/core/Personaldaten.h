#pragma once

#include "register/core/Fristen.h"
#include "register/core/Schulungsarten.h"

#include "platform/db/Table.h"

#include <QString>
#include <QStringList>

namespace PersonaldatenTexte {
inline const QString DatensatzLoeschen = QStringLiteral("Möchten Sie den aktuellen Datensatz\r\nwirklich löschen?");
inline const QString GeplantVorLetzter = QStringLiteral(
    "Der Termin für die 'geplante Wiederholungsschulung'\r\nmuss nach dem Termin für die 'letzte Schulung' liegen\r\n"
    "oder leer sein.");
} // namespace PersonaldatenTexte

// "Name, Vorname", or the surname alone without a first name.
QString GanzerName(const QString& name, const QString& vorname);
// "ja" when confirmed, "nein" when only planned, empty otherwise.
QString TerminJaNein(bool bestaetigt, bool geplant);

// The personnel and their trainings without the window: Personal in the order of name and first name,
// with the display fields GanzerName and the four confirmations' "ja"/"nein". A new last training
// empties its kind's planned and prescribed dates and confirmation and derives the prescribed date anew;
// "Fachkraft" and "Verantwortliche Person" exclude each other, and "AU-Beauftragter" needs one of them.
class Personaldaten
{
public:
    explicit Personaldaten(db::Database& datenbank);

    db::Table Q_Personal;

    // Reads the months a training stays valid and the lead time of its reminder, opens the table.
    void Oeffnen();
    int SchulungHaltbar() const { return m_haltbar; }
    int SchulungAnmeldung() const { return m_anmeldung; }
    // The salutations to choose from (Codes "PersonalAnrede", by TextKurz).
    QStringList Anreden();

    bool Bearbeitet() const;
    // Whether every planned repeat lies on or after its last training (or one of them is empty). Every
    // store checks it and is refused with a warning otherwise.
    bool TermineGueltig() const;
    // Stores the person; false when refused (the input stays).
    bool Speichern();
    bool KannLoeschen();
    // Asks, then deletes the current person. True when deleted.
    bool Loeschen();

    // The colour of a kind's prescribed date today.
    Fristfarbe Farbe(const Schulungsart& art) const;
    // "AU-Beauftragter" may be ticked while browsing, and while editing only beside one of the two
    // functions.
    bool AUBeauftragterFreigegeben() const;
    // The confirmation may be clicked while browsing, and while editing only with a planned date typed.
    bool BestaetigungFreigegeben(bool geplantEingegeben) const;

private:
    void feldregelnSetzen();
    void funktionGesetzt(const QString& andere);

    db::Database& m_datenbank;
    int m_haltbar = 0;
    int m_anmeldung = 0;
};
