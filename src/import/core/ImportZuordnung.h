#pragma once

#include "records/core/Feldwerte.h"

#include "platform/db/Query.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TXmlImport;

namespace im {

// One accepted result file mapped into an import record, with what the automatic hand-over decides on.
struct Zuordnung
{
    Feldwerte Zeile;
    bool Mangel = false;              // a defect column was set from a failed verdict
    bool Siegelmodus = false;         // evidence seals, not stickers (motorcycles, tests from 2010)
    int Gesamtergebnis = -1;          // the reader's overall result: 1 passed, 0 failed, -1 none
    int MaengelBehoben = -1;          // 1: the repaired defects carry the result "3"
    bool Nachbesserungsdaten = false; // the file reports repaired defects at all
    // As the reader gave them, for the completeness log.
    QString Pruefer;
    QString FahrzeugIdentNr;
    QString Fahrzeugart;
};

// Maps the values of a loaded result file into an import record: vehicle, emission class, responsible
// person, test date, sticker or seal, defects, result, and vehicle data completed from the newest earlier
// inspection of the same vehicle.
// The training kinds (bits of SchulungGueltigBedingung) that a vehicle type needs, from CODESIM "FahrzeugArt";
// a diesel whose weight class is still open needs either diesel training.
int Schulungsarten(db::Database& db, const QString& Fahrzeugart);

class ImportZuordnung
{
public:
    explicit ImportZuordnung(db::Database& db);

    // Reads the texts that mark a communication defect in the tester's notes (CODESIM "SUCHTEXT"
    // "FehlerKommunkation"), lower case without blanks. Run at the start of every scan.
    void SuchtexteLaden();

    // NachbesserungGefunden: the load met a repaired-defects section. Database errors are thrown.
    Zuordnung Zuordnen(const TXmlImport& Leser, bool NachbesserungGefunden);

    // The staff member is a responsible person with a valid training for the vehicle type on the test
    // date; the training kinds a type needs come from CODESIM "FahrzeugArt".
    bool SchulungGueltig(int PersonalID, const QString& Fahrzeugart, const QDate& Pruefdatum);

private:
    void EmissionsklasseSetzen(Feldwerte& zeile);
    QString VerantwortlichePerson(const QString& bediener, const QString& fahrzeugart, const QDate& pruefdatum);
    void Vervollstaendigen(Feldwerte& zeile);

    db::Database& m_db;
    QStringList m_suchtexte;
    db::Query m_frueherePruefung;
};

} // namespace im
