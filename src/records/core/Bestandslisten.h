#pragma once

#include <QString>
#include <QStringList>

namespace db {
class DataSet;
class Query;
} // namespace db

// The queries of the stock lists. Each sets the SQL of a closed query and binds its parameters; the caller
// opens it. Rows without a kind count as inspection stickers.

// Intakes and special issues (every `Art` but "AU") of inspection stickers or evidence seals of one sticker
// or seal year, whatever their date, ordered by `Datum`.
void SonderabgaengeAbfrage(db::Query& q, const QString& typ, int jahr);

// Intakes and special issues ("ZU", "SA") of the kinds, of all years, ordered by `Datum`.
void SonderabgaengeAllerJahreAbfrage(db::Query& q, const QStringList& typen);

// The vehicle adhesive seals used in a calendar year on inspection records ("AU") and with particulate
// stickers ("FS"), newest issue first: "AUPlakettenArt", "datum", the seal number's "typ", "nummer",
// "art" and "Hersteller" (empty when the seal was booked by count), and "FahrzeugKennzeichen",
// "FahrzeugIdentNr" and "AusgabeDatum" of the record or of the particulate issue that used it.
void VerklebteKfzSiegelAbfrage(db::Query& q, int jahr);

// The particulate stickers used in a calendar year, newest first: the columns of `Feinstaub` (its key as
// "FeinstaubID") and of `AUPlaketten`.
void VerklebteFeinstaubplakettenAbfrage(db::Query& q, int jahr);

// The free numbered vehicle adhesive seals (neither used nor specially issued), plain and printed-in ones,
// by maker mark and number.
void FreieSiegelnummernAbfrage(db::Query& q);

// The vehicles (`FahrzeugIdentNr`) with more than one inspection record of a seal year that is not deleted:
// `PlaketteJahr`, `FahrzeugIdentNr` and "anz", the count.
void FahrzeugGruppenAbfrage(db::Query& q, int siegeljahr);
// The records of one such vehicle, by the parameters "FahrzeugIdentNr" and "PlaketteJahr" (the fields of
// the group query, so that it can follow it as its detail), oldest first.
void FahrzeugDatenAbfrage(db::Query& q);

// Adds the calculated fields that the list templates print to a closed query: "ArtText", "TypText" and
// "KoppeltypText" (the texts of the stock screen's movement list for `Art`, `Typ` and `Koppeltyp`) and
// "Siegelnummer" (`hersteller` and `nummer` in their display form, empty without a number). Fields the query
// lacks give empty texts.
void ListentexteHinzufuegen(db::DataSet& q, int nummernLaenge);
