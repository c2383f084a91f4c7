#pragma once

#include "records/core/PlakettenFilter.h"

#include <QString>
#include <QStringList>

namespace db {
class Table;
}

// Pieces the view filters of the record lists share.

// The box "gelöschte Datensätze:".
namespace GeloeschteAnzeige {
inline const QString Anzeigen = QStringLiteral("anzeigen");
inline const QString Verbergen = QStringLiteral("verbergen");
inline const QString AlleinAnzeigen = QStringLiteral("allein anzeigen");
}
QStringList GeloeschteAuswahlListe();

// Joins a condition to the expression with "and".
void FilterAnhaengen(Filterausdruck& filter, const QString& bedingung);

// The field begins with the typed text, dashes and blanks counting on neither side, without regard to case,
// as plain text; no condition while the text holds nothing else.
void BeginntMitFiltern(Filterausdruck& filter, const QString& feld, const QString& getippt);

// Sets the filter on the table and filtering on. A filter the table has already reads nothing again; one
// whose typed starts only grew longer tests only the rows the table shows.
void AnsichtsfilterSetzen(db::Table& tabelle, const Filterausdruck& filter);

// The choice of the box "gelöschte Datensätze:" on the deleted flag `feld`; an empty flag is "not deleted".
void GeloeschteFiltern(Filterausdruck& filter, const QString& feld, const QString& auswahl);
