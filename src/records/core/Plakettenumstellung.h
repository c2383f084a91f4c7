#pragma once

#include "platform/core/Error.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace db {
class Database;
}

// The stock rebooking: inspection records from 2010 on that were booked with an inspection sticker where an
// evidence seal was due lose their sticker month and get the seal year, and their sticker use becomes an
// evidence-seal use of that year.

// A record to rebook, with the columns of the wizard's lists as texts (empty for no value).
struct Umstellungskandidat
{
    int id = 0;
    QDate pruefungDatum;
    QString fahrzeugKennzeichen;
    QString fahrzeugIdentNr;
    QString fahrzeugArt;
    bool bestanden = false;           // `PruefungBestanden` is 1
    QString plaketteJahr;             // as it was
    QString plakettegueltigmonat;     // as it was
    QString pruefungGeloescht;        // "True", "False" or empty
    QString neuesJahr;                // the seal year: "2010/ohne" for 2010, else the year
    bool umbuchen = true;             // ticked
    QString umbuchungText;            // the outcome
};

// The records of the wrong bookings (FehlbuchungenBedingung), newest inspection first.
QList<Umstellungskandidat> UmstellungskandidatenLesen(db::Database& db);

// The journal row of a rebooked record as it stands afterwards, as texts.
struct Journalzeile
{
    QString id;
    QString auPruefungId;
    QString plakettenJahr;
    QString art;
    QString anzahl;
    QString datum; // dd.MM.yyyy
    QString typ;
};

struct Umbuchungsergebnis
{
    bool erfolgt = false;
    // The record's first sticker use, as it stands now; none when the record has none (any more).
    std::optional<Journalzeile> journal;
    QString fehler; // why nothing was changed
};

// Rebooks one record in one transaction: `PlaketteGueltigMonat` empty and `PlaketteJahr` the year of
// the inspection; its first sticker use (lowest `ID`) gets `Typ` "NS" and that year as `PlakettenJahr`.
// A record or a journal row that no longer exists is skipped. When anything fails, the record and its
// bookings stay as they were.
Umbuchungsergebnis PruefungUmbuchen(db::Database& db, const Umstellungskandidat& kandidat);

// Creates the journal index ixPruefung on `AUPruefungID` when the journal has no index of that name
// (letter case ignored); a failure is left alone, as the index only makes the rebooking faster.
void JournalindexSicherstellen(db::Database& db);

// The log of a rebooking: a header line, then one line per record with its journal row after the change and
// the columns of the wizard's result list, separated by ";" (Windows-1252, CR LF). It is written as the run
// goes, each line handed to the system at once, so that a run that ends abruptly has logged every record
// it finished.
class Umbuchungsprotokoll
{
public:
    // Begins the log in the folder under Dateiname(zeitpunkt) with its header line; throws tarvex::Error
    // naming the file when it cannot be written.
    Umbuchungsprotokoll(const QString& ordner, const QDateTime& zeitpunkt);

    // Each writes at once; throws tarvex::Error naming the file when it cannot.
    void Zeile(const Umstellungskandidat& kandidat, const std::optional<Journalzeile>& journal);
    // The record that failed: its line as it stands, then why nothing of it was changed.
    void Fehler(const Umstellungskandidat& kandidat, const std::optional<Journalzeile>& journal, const QString& fehler);

    QString Datei() const { return m_datei.fileName(); }

    // "umbuchungen-yyyy-MM-dd-hh-mm-ss.txt" for that moment.
    static QString Dateiname(const QDateTime& zeitpunkt);

private:
    void schreiben(const QStringList& zeilen);
    tarvex::Error schreibfehler() const;

    QFile m_datei;
};

// The journal row of a record's first sticker use as it stands; none when there is none.
std::optional<Journalzeile> PlakettenbuchungLesen(db::Database& db, int pruefungId);
