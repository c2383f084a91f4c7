#pragma once

#include "records/core/PruefnachweisEingabe.h"
#include "records/core/TabellenDatensatz.h"

#include "platform/db/Table.h"

#include <functional>

// What the inspection record sheet needs from its window and the program.
struct PruefnachweisblattUmgebung
{
    bool leitfaden4Aktiv = false;
    // Whether the workshop has trained staff: without, no new record can be begun.
    bool geschultesPersonalVorhanden = false;
    // The vehicle look-up dialog: the fields of the earlier row the user took over, or nothing.
    std::function<std::optional<QVariantHash>(const Fahrzeugsuche&)> fahrzeugsuche;
    std::function<void()> schluesselFokussieren; // back to the editor "Schl.Nr. zu 1/Feld 14.1"
    std::function<void()> schliessen;            // close the screen
};

// Actions recorded for the application's next idle moment.
enum class SchwebendeAktion { AnzeigeAktualisieren = 1, Loeschen = 2, SchliessenFragen = 4 };

// The inspection record sheet without its window: AUPruefung in the order "Sortierung" (newest first)
// while browsing, the in-memory table MD while a new record is entered; saving with the seal booking,
// soft deletion with its bookings undone, and the question before closing during entry.
class Pruefnachweisblatt
{
public:
    Pruefnachweisblatt(db::Database& db, PruefnachweisblattUmgebung umgebung);
    ~Pruefnachweisblatt();

    Pruefnachweisblatt(const Pruefnachweisblatt&) = delete;
    Pruefnachweisblatt& operator=(const Pruefnachweisblatt&) = delete;

    db::Table& auPruefung() { return m_auPruefung; }
    db::Table& md() { return m_md; }
    // The data set the sheet shows: MD during entry, AUPruefung otherwise.
    db::DataSet& angezeigt() { return *m_angezeigt; }
    PruefnachweisEingabe& eingabe() { return m_eingabe; }

    // Begins a new record; false when nobody has a valid training.
    bool Neu();
    // Stores the new record when every check passes; false when a check refused it (the input stays).
    bool Speichern();
    bool KannLoeschen();
    // The soft delete runs at the next idle moment.
    void Loeschen();
    // Whether the screen may close now; during entry the question is asked at the next idle moment.
    bool SchliessenErlaubt();
    // The idle handler: each recorded action is taken out before it runs.
    void SchwebendeAktionenAusfuehren();
    bool istVorgemerkt(SchwebendeAktion aktion) const { return (m_schwebend & int(aktion)) != 0; }

private:
    void vormerken(SchwebendeAktion aktion) { m_schwebend |= int(aktion); }
    void gespeichertenZeigen();
    void neuVerwerfen();
    void PruefnachweisLoeschen();
    void SchliessenFragen();
    void textHandlerSetzen(db::DataSet& datenmenge);

    db::Database& m_db;
    PruefnachweisblattUmgebung m_umgebung;
    db::Table m_auPruefung;
    db::Table m_md;
    TabellenDatensatz m_auDatensatz;
    TabellenDatensatz m_mdDatensatz;
    db::DataSet* m_angezeigt;
    PruefnachweisEingabe m_eingabe;
    int m_schwebend = 0;
};
