#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace db {
class Database;
}

// The view filter and the column orders of the stock screen's movement list.

inline const QString AlleEintraege = QStringLiteral("(alle)");
// Intakes and special issues only: use rows never appear in the movement list.
inline const QString PlakettenDefaultfilter = QStringLiteral("(Art <> 'AU') and (Art <> 'FS')");

// A filter expression of the data layer with its bound values.
struct Filterausdruck
{
    QString text;
    QVariantMap parameter;

    bool operator==(const Filterausdruck&) const = default;
};

// The texts chosen in the boxes of the filter frame.
struct PlakettenFilterAuswahl
{
    QString typ;
    QString datum;
    QString jahreszahl;
    QString art;
    QString grund;
};

// Fixed lists of the boxes "Typ:" and "Art:".
QStringList TypAuswahlListe();
QStringList ArtAuswahlListe();

// The boxes filled from the data, each with "(alle)" first: the years of the intakes' and special issues'
// dates (newest first), their sticker years (highest first) and the reasons of intakes, then of special issues.
struct PlakettenFilterListen
{
    QStringList datum;
    QStringList jahreszahl;
    QStringList grund;
};
PlakettenFilterListen ListenFuellen(db::Database& db);

// Box text of "Typ:" to the kind code; std::nullopt for "(alle)" and unknown texts.
std::optional<QString> TypKuerzelErmitteln(const QString& text);

// The expression for the chosen boxes; the reason and the years are bound values, never part of the text.
Filterausdruck FilterTextBilden(const PlakettenFilterAuswahl& auswahl);

// Order of the movement list after a click on a column header.
inline const QString SortierungIndex = QStringLiteral("Sortierung");
struct Listenordnung
{
    QString indexName;       // an index of the table, or empty
    QString indexFelder;     // or fields "A;B"
};
// std::nullopt when the list cannot be ordered by that column ("Sortierung nach dieser Spalte nicht möglich.").
std::optional<Listenordnung> SpaltenSortierung(const QString& feld, const Listenordnung& aktuell);
inline const QString TextSortierungNichtMoeglich = QStringLiteral("Sortierung nach dieser Spalte nicht möglich.");
