#pragma once

#include "records/core/PlakettenFilter.h"

#include <QString>
#include <QStringList>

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

// The choice of the box "gelöschte Datensätze:" on the deleted flag `feld`; an empty flag is "not deleted".
void GeloeschteFiltern(Filterausdruck& filter, const QString& feld, const QString& auswahl);
