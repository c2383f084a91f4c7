#pragma once

#include <QDate>
#include <QString>

#include <optional>

class Datensatz;

namespace db {
class Database;
class DataSet;
}

// How vehicle adhesive seals are kept ([KFZSiegel] Verwalten and NummernVerwalten).
enum class Siegelverwaltung { Keine, Anzahl, Nummern };
Siegelverwaltung SiegelverwaltungLesen(bool kfzSiegelVerwalten, bool kfzSiegelNummernVerwalten);

enum class Vergabepruefung {
    Speichern,  // every check passed
    DatumFehlt, // warned; the issue-date editor takes the focus
    Abbruch     // warned, or a question not answered "Ja"
};

// The checks before an issue is stored, in their order: the issue date, the colour (an empty colour is
// one not yet chosen), an issue date more than 180 days back or in the future (questions).
Vergabepruefung PlakettenvergabePruefen(const Datensatz& vergabe, const QDate& heute);

inline const QString TextSiegelnummerVergeben = QStringLiteral(
    "Die gewählte Siegel-Nummer wurde inzwischen verwendet oder ausgebucht.\r\n"
    "Es wurde nichts gespeichert. Bitte wählen Sie die Siegel-Nummer erneut aus.");

// Stores a new issue with every field of `vergabe` (plate, VIN and key in upper case) and books its sticker
// and the vehicle adhesive seal glued with it, in one transaction; an issue without a sticker books nothing.
// Seals by number: the seal row is coupled to the sticker row and the chosen number is marked used, but
// only while it is still free. Answers the new `ID`; std::nullopt when the number was no longer free. On
// that and on every error nothing is stored.
std::optional<int> PlakettenvergabeEintragen(db::Database& db, const db::DataSet& vergabe,
                                             Siegelverwaltung siegel, std::optional<int> siegelnummer);

// Undoes the bookings of an issue (its journal rows go, its seal number is free again) and marks it deleted,
// in one transaction.
void PlakettenvergabeAlsGeloeschtMarkieren(db::Database& db, int id);
