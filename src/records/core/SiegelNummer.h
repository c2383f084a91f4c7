#pragma once

#include <QList>
#include <QString>

#include <optional>

// Seal numbers of vehicle adhesive seals: display form, maker mark and the rules for entering a range.

enum class NummernReihenfolge { MinZuMax, MaxZuMin };

// [KFZSiegel] NummernReihenfolge: "maxzumin" (any letter case) lists the highest number first.
NummernReihenfolge NummernReihenfolgeLesen(const QString& text);

// Maker mark followed by the number, left-padded with "0" to `laenge` digits; longer numbers stay whole.
QString SiegelNummerAnzeige(const QString& hersteller, qint64 nummer, int laenge);

// Maker letter, or letter + "-" + order letters when these are given (A-BC).
QString HerstellerKennzeichen(const QString& buchstabe, const QString& ordnungsbuchstaben);

inline constexpr qint64 KleinsteSiegelNummer = 1;
inline constexpr qint64 GroessteSiegelNummer = 2147483647;
// Above this many numbers a range is added only after the user confirms.
inline constexpr qint64 NachfrageAbNummern = 1000;
// A range may hold at most this many numbers (each becomes a list row in memory).
inline constexpr qint64 HoechstensNummern = 100000;

struct Nummernbereich
{
    qint64 von = 0;
    qint64 bis = 0;

    qint64 anzahl() const { return bis - von + 1; }
};

// "Hinzufügen" is enabled when von > 0, bis > 0, von <= bis and the maker letter is not blank.
bool HinzufuegenFreigeben(std::optional<qint64> von, std::optional<qint64> bis, const QString& buchstabe);
// Leaving "von" with "bis" empty or 0 takes "von" as "bis".
std::optional<qint64> BisNachVonVerlassen(std::optional<qint64> von, std::optional<qint64> bis);

// Refusal text for a range that cannot be taken in: numbers outside 1..2147483647, or too many at once.
std::optional<QString> NummernbereichAblehnung(const Nummernbereich& bereich);
// Whether adding the range needs the "more than 1000" question first.
bool NummernbereichNachfragen(const Nummernbereich& bereich);

// A number is free while it is neither used nor special-issued (condition on `AUSiegelNummern`).
inline const QString FreieSiegelNummer =
    QStringLiteral("IFNULL(id_abgang, 0) = 0 AND IFNULL(id_auplaketten_abgang, 0) = 0");

inline const QString TextNummernVorhanden =
    QStringLiteral("Es sind schon Nummern aus dem gewählten Bereich vorhanden");
inline const QString TextMehrAls1000 =
    QStringLiteral("Sie möchten mehr als 1000 Nummern einfügen.\r\nSind Sie sicher?");

// One row of an intake's number list.
struct NummernEintrag
{
    QString hersteller;
    QString anzeige;
    qint64 nummer = 0;

    bool operator==(const NummernEintrag&) const = default;
};

// The rows of a range, in rising order.
QList<NummernEintrag> NummernbereichEintraege(const QString& hersteller, const Nummernbereich& bereich, int laenge);
