#pragma once

#include "records/core/Ansichtsfilter.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Database;
class Table;
}

// The list page of the particulate-sticker screen: the view filter over Feinstaub, its year list, the count
// in the status line and the orders of the column headers. The form page always shows the whole table.

// What the filter controls hold; the reset state.
struct FeinstaubFilterAuswahl
{
    QString ausgabejahr = AlleEintraege;
    QString kennzeichen;
    bool rot = true;
    bool gelb = true;
    bool gruen = true;
    QString geloescht = GeloeschteAnzeige::Anzeigen;
};

// The filter of the controls: the ticked colours (none ticked: no issue at all), the year of issue, the
// plate's beginning (dashes and blanks counting on neither side, the text taken literally) and the deleted
// issues. Issues without a sticker or without a determined colour never pass it.
Filterausdruck FeinstaubFilterBilden(const FeinstaubFilterAuswahl& auswahl);

// "(alle)", then the years of issue of the undeleted issues from 2000 on, newest first.
QStringList AusgabejahreLesen(db::Database& db);

// "n von m Plakettenausgaben angezeigt."
QString FeinstaubAnzahlText(int angezeigt, int alle);

// The order after a click on the header of the column bound to the field; std::nullopt for a column the
// list is not ordered by.
std::optional<Listenordnung> FeinstaubSortierung(const QString& feld);

class Feinstaubliste
{
public:
    // tabelle: the screen's open table Feinstaub.
    Feinstaubliste(db::Database& db, db::Table& tabelle);

    FeinstaubFilterAuswahl& auswahl() { return m_auswahl; }
    const QStringList& ausgabejahre() const { return m_ausgabejahre; }

    // Towards the list page: the filter goes on, the table is read again and the year list refilled.
    void SeiteBetreten();
    // Towards the form page: the filter goes off and the same issue stays current.
    void SeiteVerlassen();
    // After a change of a filter control: the filter of the controls, switched on.
    void FilterSetzen();
    // "Filter zurücksetzen": the reset state of the controls and the filter off (every issue shown).
    void FilterZuruecksetzen();
    std::optional<QString> AnzahlAnzeigen();
    // The year list from the table, keeping a chosen year still in it.
    void AusgabejahreFuellen();

private:
    db::Database& m_db;
    db::Table& m_tabelle;
    FeinstaubFilterAuswahl m_auswahl;
    QStringList m_ausgabejahre{AlleEintraege};
};
