#pragma once

#include "records/core/SiegelNummer.h"

#include "platform/db/Query.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The rules of the two seal dialogs of a particulate-sticker issue: dialog C books one vehicle adhesive seal
// out of stock when seals are counted, dialog D offers the free numbered seals to choose the one glued.

// Dialog C's booking data, set by the caller before booking.
struct Siegelabgang
{
    int verwendetVon = 0; // `ID` of the record that used the seal
    QString art{};        // kind of movement ("FS" for a particulate-sticker issue)
    QDate datum{};        // day of use
};

// Dialog C's booking data as the dialog starts: the day of use is today.
Siegelabgang SiegelabgangVorbelegen();

// Appends one "RS" row with `Anzahl` -1 for the booking data and answers its `ID`; no coupling fields.
int SiegelabgangBuchen(db::Database& db, const Siegelabgang& abgang);

// Display text of dialog D: maker mark and number, a number of fewer than 5 digits left-padded with "0" to
// `laenge` digits, one of 5 digits or more written as it is.
QString AnzeigeVerklebtesSiegel(const QString& hersteller, qint64 nummer, int laenge);

// Whether any seal number at all is free (neither used nor special-issued), whatever it is coupled to.
bool FreieSiegelnummerVorhanden(db::Database& db);

inline const QString TextKeineNummerGewaehlt = QStringLiteral("Es muß eine Nummer in der Liste ausgewählt werden.");
inline const QString TextMehrereNummernGewaehlt =
    QStringLiteral("Es darf nur eine Nummer in der Liste ausgewählt werden.");

// Dialog D's list: every column of the free "RS" numbers coupled to the particulate type or to none, with
// the display text in the calculated field "Anzeige".
class Siegelnummernliste
{
public:
    Siegelnummernliste(db::Database& db, NummernReihenfolge reihenfolge, int laenge);

    db::Query& Nummern() { return m_nummern; }
    // Fills the list for a particulate type ("F2", "F3", "F4"): highest maker mark and number first for
    // "maxzumin", otherwise lowest first.
    void SiegelnummernLaden(const QString& koppeltyp);

    // "Ok" with the `id`s of the selected rows: exactly one gives its `id`; none or several warn and give
    // nothing (the dialog stays open).
    static std::optional<int> NummerUebernehmen(const QList<int>& markiert);

private:
    db::Query m_nummern;
    NummernReihenfolge m_reihenfolge;
    int m_laenge;
};
