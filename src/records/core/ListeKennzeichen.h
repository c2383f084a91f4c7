#pragma once

#include "platform/db/Query.h"

#include <QString>
#include <QVariantHash>

#include <optional>

// A further condition a caller of the vehicle look-up may set.
enum class Zusatzbedingung {
    Keine,
    OhneKraftraeder // leaves out the records whose vehicle type is a motorcycle
};

// A look-up of earlier inspection records by the beginning of a plate or a VIN.
struct Fahrzeugsuche
{
    QString text;
    bool nachKennzeichen = true; // otherwise by VIN
    bool immerZeigen = false;    // the search buttons show the list even when it is empty
    Zusatzbedingung zusatz = Zusatzbedingung::Keine;
};

// The vehicle look-up without its window: earlier inspection records found by the beginning of the plate
// or the VIN, dashes and blanks not counting, without regard to case; soft-deleted ones included. Newest
// first, then by plate; a click on a column header orders by that column instead.
class ListeKennzeichen
{
public:
    explicit ListeKennzeichen(db::Database& db);

    // Inputs, set before the list is opened.
    QString Kennzeichen;
    QString IdentNr;
    Zusatzbedingung zusatz = Zusatzbedingung::Keine;

    db::Query& liste() { return m_liste; }
    // Builds the conditions from the inputs (which lose their dashes and blanks) and opens the list.
    void Oeffnen();
    // Opens the list again in the order of the column bound to that field (case ignored); false, with the
    // list as it was, for a field no column shows.
    bool SortierungSetzen(const QString& feld);
    // The field the list is ordered by.
    QString sortierfeld() const { return m_sortierfeld; }
    // Every field of the current row of the list, or nothing when the list is empty.
    std::optional<QVariantHash> Gewaehlt();

private:
    db::Database& m_db;
    db::Query m_liste;
    QString m_sortierfeld;
};
