#pragma once

#include "records/core/Ansichtsfilter.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace db {
class Database;
class Table;
}

// The list page of the inspection record sheet: the view filter over AUPruefung, its boxes, the count in
// the status line and the orders of the column headers. The form page always shows the whole table; the
// filter applies only while the list page is shown.

inline const QString KeinSiegel = QStringLiteral("(kein Siegel)");

// What the filter controls hold.
struct PruefnachweisFilterAuswahl
{
    QString pruefungsjahr = AlleEintraege;
    QString kennzeichen;
    QString identNr;
    QString geloescht = GeloeschteAnzeige::Anzeigen;
    QString siegeljahr = AlleEintraege;
    QString fahrzeugtyp = AlleEintraege;
};

// The expression for the controls; an empty text means no condition. Typed texts are bound values and
// compared as plain text, dashes and blanks not counting on either side.
Filterausdruck PruefnachweisFilterBilden(const PruefnachweisFilterAuswahl& auswahl);

// The index by which the list is ordered after a click on the header of the column bound to the field
// ("Plakette" for the seal column); std::nullopt for a field the list cannot be ordered by.
std::optional<QString> PruefnachweisSortierung(const QString& feld);

// "n von m Prüfnachweise angezeigt."
QString AnzahlText(int angezeigt, int alle);

class Pruefnachweisliste
{
public:
    // auPruefung: the sheet's open table.
    Pruefnachweisliste(db::Database& db, db::Table& auPruefung);

    PruefnachweisFilterAuswahl& auswahl() { return m_auswahl; }
    const QStringList& pruefungsjahre() const { return m_pruefungsjahre; }
    const QStringList& siegeljahre() const { return m_siegeljahre; }

    // The list page is entered: the year boxes are filled from the table, keeping a choice still in them,
    // and the filter is applied.
    void SeiteBetreten();
    // Towards the form page: the filter goes off and the same record stays current.
    void SeiteVerlassen();
    // After a change of a filter control, while the list page is shown.
    void FilterSetzen();
    void FilterZuruecksetzen();
    // The status text, or nothing while the table is closed.
    std::optional<QString> AnzahlAnzeigen();

private:
    void listenFuellen();

    db::Database& m_db;
    std::optional<int> m_alle; // the number of all records, as counted at m_alleStand
    std::pair<qint64, qint64> m_alleStand;
    db::Table& m_tabelle;
    bool m_listeAktiv = false;
    PruefnachweisFilterAuswahl m_auswahl;
    QStringList m_pruefungsjahre{AlleEintraege};
    QStringList m_siegeljahre{AlleEintraege, KeinSiegel};
};
