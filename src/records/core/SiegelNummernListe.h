#pragma once

#include "records/core/BuchungsPruefung.h"
#include "records/core/SiegelNummer.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace db {
class Database;
class Table;
}

// The temporary number lists of the booking dialogs, in the session's in-memory database. Only one booking
// dialog is open at a time, so the fixed table names never clash. A list is deleted with its owner.

// Entry list of the intakes by number (`InterneNummern`), created by the first range added.
class SiegelNummernEingabe
{
public:
    SiegelNummernEingabe(db::Database& db, NummernReihenfolge reihenfolge, int laenge);
    ~SiegelNummernEingabe();
    SiegelNummernEingabe(const SiegelNummernEingabe&) = delete;
    SiegelNummernEingabe& operator=(const SiegelNummernEingabe&) = delete;

    bool vorhanden() const { return m_liste != nullptr; }
    // The grid's data set, ordered by the display form; only while the list exists.
    db::Table& liste() const { return *m_liste; }

    // Adds a range for a maker mark: refused when the numbers are out of range or too many, when one is
    // held in the data folder or already listed; more than 1000 numbers need a "Ja" first. The messages go
    // to `zeigen`. True when the numbers were added.
    bool hinzufuegen(const QString& hersteller, const Nummernbereich& bereich, const PruefmeldungZeigen& zeigen);
    // "Nummer löschen": the marked rows (by `ID`), or the current row when none is marked.
    void loeschen(const QList<int>& markierte);

    int anzahl() const;
    QList<NummernEintrag> eintraege() const;

private:
    bool imBestand(const QString& hersteller, const Nummernbereich& bereich) const;
    bool inListe(const QString& hersteller, const Nummernbereich& bereich) const;
    void anlegen();

    db::Database& m_db;
    NummernReihenfolge m_reihenfolge;
    int m_laenge;
    std::unique_ptr<db::Table> m_liste;
};

// State of an intake dialog after its list changed.
struct NummernlisteStand
{
    QString info;                // `LabelInfo`
    std::optional<int> anzahl;   // the count, governed by the list
    bool speichernFrei = false;  // "Speichern"
};
// zeilen: rows of the entry list, std::nullopt before it exists. listeZaehlt: the list governs the count
// (by-number intake; particulate intake while its seal box is ticked).
NummernlisteStand NummernlisteAktualisieren(std::optional<int> zeilen, bool listeZaehlt, std::optional<int> anzahl);

// Special issues by number: "Speichern" only while the count is above 0.
inline bool SpeichernFreigeben(std::optional<int> anzahl)
{
    return anzahl.value_or(0) > 0;
}

// Choice lists of the special issues by number: offered numbers (`InterneNummern`) and chosen numbers
// (`InterneNummern2`); `ID` is the `id` of the `AUSiegelNummern` row.
class SiegelNummernAuswahl
{
public:
    SiegelNummernAuswahl(db::Database& db, NummernReihenfolge reihenfolge, int laenge);
    ~SiegelNummernAuswahl();
    SiegelNummernAuswahl(const SiegelNummernAuswahl&) = delete;
    SiegelNummernAuswahl& operator=(const SiegelNummernAuswahl&) = delete;

    // Creates both lists anew and offers the free numbers: plain seals for an empty `koppeltyp`, otherwise
    // the seals printed into particulate stickers of that type.
    void FreieNummernLaden(const QString& koppeltyp);
    // Deletes both lists.
    void leeren();

    bool vorhanden() const { return m_angeboten != nullptr; }
    db::Table& angeboten() const { return *m_angeboten; }
    db::Table& gewaehlt() const { return *m_gewaehlt; }

    // Moves the rows with these `ID`s from one list into the other; answers the rows of the chosen list
    // (the dialog's count).
    int NummernVerschieben(db::Table& von, db::Table& nach, const QList<int>& ids);
    QList<int> gewaehlteIds() const;

private:
    db::Database& m_db;
    NummernReihenfolge m_reihenfolge;
    int m_laenge;
    std::unique_ptr<db::Table> m_angeboten;
    std::unique_ptr<db::Table> m_gewaehlt;
};
