#pragma once

#include "records/core/Ansichtsfilter.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace db {
class Database;
class Table;
}

namespace im {

// The first entry of every choice of the list's view filter.
inline const QString Alle = QStringLiteral("(alle)");

// The view filter of the import record list, as the user set it.
struct ImportFilter
{
    QString kennzeichen;
    QString identNr;
    QString pruefungsjahr = Alle;
    QString siegeljahr = Alle;
    QString fahrzeugtyp = Alle;
};

// Every part the user set, joined with AND: plate and identification number begin with the typed text
// (without regard to case, blanks and "-" left out on both sides), test year, seal year and vehicle type equal
// the choice. An empty text: no filter.
Filterausdruck ImportFilterAusdruck(const ImportFilter& filter);
// Sets the filter on tarveximp and switches it on, or off when no part is set; a plate or number typed on
// narrows the rows shown in memory.
void ImportFilterAnwenden(db::Table& tarveximp, const ImportFilter& filter);

// "(alle)" and the distinct values of the column (PruefungJahr or PlaketteJahr) of the import records
// that are not deleted, newest first.
QStringList Jahresauswahl(db::Database& db, const QString& spalte);
// The previous choice when the new list still holds it, otherwise "(alle)".
QString AuswahlBehalten(const QStringList& auswahl, const QString& vorher);

// The status line of the list page.
QString Zaehlzeile(int angezeigt, int alle);

enum class Sortiermarke { Keine, Aufsteigend, Absteigend };

// The order of the list and the mark of the column it was chosen by.
struct Listensortierung
{
    QString spalte;      // the field the column shows
    QString indexName;   // an index of tarveximp, or
    QString feldnamen;   // fields ("A;B", "A DESC")
    Sortiermarke marke = Sortiermarke::Keine;
};

// The order at start: newest test date first.
Listensortierung Anfangssortierung();
// A click on the header of the column showing this field: "Plakette" orders by seal year and month,
// "PruefungDatum" alternately by the index "Sortierung" and by the test date (newest first), any other
// column by its field.
Listensortierung SpaltenSortierung(const QString& spalte, const Listensortierung& bisher);
void SortierungAnwenden(db::Table& tarveximp, const Listensortierung& sortierung);

// The list's column "Siegel": "03/2009", the year alone without a month, empty without a year.
QString PlaketteSpalte(std::optional<int> jahr, std::optional<int> monat);
// The list's column "Bestanden".
QString BestandenSpalte(std::optional<int> pruefungBestanden);

} // namespace im
