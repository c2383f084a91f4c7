#pragma once

#include "records/core/SiegelNummer.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace db {
class Database;
}

// Writes of the stock journal `AUPlaketten` and of the numbered seals `AUSiegelNummern`. Each call is one
// transaction; inside a transaction of the caller (a record saved with its booking) it joins that one, and
// a refused booking still leaves nothing of its own behind.

// A sticker or seal used on an inspection record (`Art` "AU") or with a particulate-sticker issue ("FS").
struct Verbrauch
{
    QString typ{};
    QString art{};
    int verwendetVon = 0; // `ID` of the `AUPruefung` row ("AU") or of the `Feinstaub` row ("FS")
    QDate datum{};
    std::optional<int> plakettenJahr{};
    std::optional<QString> koppeltyp{};
    std::optional<int> koppelverweis{};
};

// An intake ("ZU") or special issue ("SA") of a booking dialog.
struct Buchung
{
    QString art{};
    QString typ{};
    int anzahl = 0; // pieces as entered; a special issue is stored negative
    QDate datum{};
    std::optional<int> plakettenJahr{};
    std::optional<QString> grund{}; // `ArtSonderabgang`
    std::optional<QString> erlaeuterung{};
    // Particulate stickers with printed-in vehicle adhesive seals: a coupled "RS" row books the seals too.
    bool eingedruckteSiegel = false;
    // Intake by number: the numbers taken in (printed into the stickers when `typ` is a particulate one).
    QList<NummernEintrag> neueNummern{};
    // Special issue by number: the `id` of each chosen `AUSiegelNummern` row.
    QList<int> abgehendeNummern{};
};

struct Buchungsergebnis
{
    std::optional<int> id{}; // `ID` of the stored journal row
    QString fehler{};        // why nothing was stored

    explicit operator bool() const { return id.has_value(); }
};

inline const QString TextNummernVergeben = QStringLiteral(
    "Einige der gewählten Siegel-Nummern wurden inzwischen verwendet oder ausgebucht.\r\n"
    "Es wurde nichts gespeichert. Bitte wählen Sie die Siegel-Nummern erneut aus.");

class PlakettenJournal
{
public:
    explicit PlakettenJournal(db::Database& db);

    // Stores a dialog's booking with its coupled row and its seal numbers, all or nothing. Refused (nothing
    // stored) when a number taken in is already held, or a chosen number is no longer free. A count or
    // number outside its field's range throws db::Error, as the field would.
    Buchungsergebnis buchen(const Buchung& buchung);

    // Books one used item (`Anzahl` -1) and answers the new row's `ID`.
    int verbrauchBuchen(const Verbrauch& verbrauch);
    // Undoes every use of that record of that `Art`: its journal rows go, its seal numbers are free again.
    void verbrauchAufheben(int verwendetVon, const QString& art);

    // Marks a numbered seal as used by a record (`id_abgang`, `Art`) when it is still free; answers its
    // `koppeltyp` (empty for a plain seal), or std::nullopt when the number is gone or no longer free.
    std::optional<QString> siegelNummerVerwenden(int nummerId, int verwendetVon, const QString& art);

private:
    db::Database& m_db;
};
