/*
 * Turns the choices of the filter controls into one filter expression, puts it on the AUPruefung
 * table and reports how many records the table then shows. SeiteBetreten starts the cycle: it
 * refills the year boxes, drops choices that are gone and applies the filter; after that each
 * change of a control goes through FilterSetzen. The flag m_listeAktiv ties this to the list page,
 * so FilterSetzen does nothing once SeiteVerlassen has run. The total in the status text is kept
 * between calls and counted again only when the table's write state differs.
 */
#include "records/core/Pruefnachweisliste.h"

#include "records/core/AUPruefungDaten.h"
#include "records/core/AUPruefungFelder.h"
#include "records/core/Siegeljahr.h"

#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QHash>

namespace {

// An empty text counts as no choice, just like AlleEintraege, so a cleared box adds no condition.
bool gewaehlt(const QString& text)
{
    return !text.isEmpty() && text != AlleEintraege;
}

// A year box's text as its number; a text that is no year stays text and matches nothing.
QVariant jahrWert(const QString& text)
{
    const std::optional<int> jahr = PlaketteJahrAusText(text);
    return jahr ? QVariant(*jahr) : QVariant(text);
}

// The list comes in by value with the fixed entries in it and the years are appended in the order
// of the query, so the fixed entries stay on top: {AlleEintraege, KeinSiegel} with 2024 and 2023
// stored gives four entries, 2024 in third place.
QStringList jahreLesen(db::Database& db, const QString& sql, QStringList liste)
{
    db::Query q(db, sql);
    q.Open();
    for (; !q.Eof(); q.Next())
        liste << q.Fields(0).AsString();
    return liste;
}

// Without the fallback, a year whose last record is gone would go on filtering the list although
// its box no longer offers it.
QString behalten(const QStringList& liste, const QString& vorher)
{
    return liste.contains(vorher) ? vorher : AlleEintraege;
}

} // namespace

Filterausdruck PruefnachweisFilterBilden(const PruefnachweisFilterAuswahl& auswahl)
{
    Filterausdruck filter;
    BeginntMitFiltern(filter, Feld::FahrzeugKennzeichen, auswahl.kennzeichen);
    GeloeschteFiltern(filter, Feld::PruefungGeloescht, auswahl.geloescht);
    if (gewaehlt(auswahl.pruefungsjahr)) {
        FilterAnhaengen(filter, QStringLiteral("PruefungJahr = :Pruefungsjahr"));
        filter.parameter.insert(QStringLiteral("Pruefungsjahr"), jahrWert(auswahl.pruefungsjahr));
    }
    // KeinSiegel has to be tested before gewaehlt, which holds for it too; the text would then be
    // bound as a year and match nothing, while records without a seal year need IS NULL.
    if (auswahl.siegeljahr == KeinSiegel) {
        FilterAnhaengen(filter, QStringLiteral("PlaketteJahr IS NULL"));
    } else if (gewaehlt(auswahl.siegeljahr)) {
        FilterAnhaengen(filter, QStringLiteral("PlaketteJahr = :Siegeljahr"));
        filter.parameter.insert(QStringLiteral("Siegeljahr"), jahrWert(auswahl.siegeljahr));
    }
    if (gewaehlt(auswahl.fahrzeugtyp)) {
        FilterAnhaengen(filter, QStringLiteral("FahrzeugArt = :Fahrzeugtyp"));
        filter.parameter.insert(QStringLiteral("Fahrzeugtyp"), auswahl.fahrzeugtyp);
    }
    BeginntMitFiltern(filter, Feld::FahrzeugIdentNr, auswahl.identNr);
    return filter;
}

std::optional<QString> PruefnachweisSortierung(const QString& feld)
{
    // The values are names of indexes, not of fields, and the two can differ: the date column is
    // ordered by the index Sortierung.
    static const QHash<QString, QString> indexe{
        {Feld::PruefungDatum, QStringLiteral("Sortierung")},
        {QStringLiteral("Plakette"), QStringLiteral("Plakette")},
        {Feld::FahrzeugKennzeichen, QStringLiteral("Kennzeichen")},
        {Feld::FahrzeugIdentNr, QStringLiteral("FahrzeugIdentNr")},
        {Feld::FahrzeugArt, QStringLiteral("FahrzeugArt")},
        {Feld::PruefungBestanden, QStringLiteral("PruefungBestanden")},
        {Feld::Person, QStringLiteral("Person")},
    };
    const auto it = indexe.constFind(feld);
    if (it == indexe.constEnd())
        return std::nullopt;
    return *it;
}

QString AnzahlText(int angezeigt, int alle)
{
    return QString::number(angezeigt) + QStringLiteral(" von ") + QString::number(alle)
           + QStringLiteral(" Prüfnachweise angezeigt.");
}

// Both references are kept, so the database and the table must outlive this object.
Pruefnachweisliste::Pruefnachweisliste(db::Database& db, db::Table& auPruefung)
    : m_db(db)
    , m_tabelle(auPruefung)
{
}

// The flag comes first because FilterSetzen returns at once without it, and the lists come before
// the filter because listenFuellen may set a year choice back to AlleEintraege.
void Pruefnachweisliste::SeiteBetreten()
{
    m_listeAktiv = true;
    listenFuellen();
    FilterSetzen();
}

void Pruefnachweisliste::SeiteVerlassen()
{
    m_listeAktiv = false;
    // The ID is read while the filter is still on, since the current record is the one to find
    // again in the whole table. An empty list has no current record and gives an invalid value,
    // which skips the Locate.
    const QVariant id = m_tabelle.IsEmpty() ? QVariant() : m_tabelle.FieldByName(Feld::ID).Value();
    m_tabelle.SetFiltered(false);
    if (id.isValid())
        m_tabelle.Locate(Feld::ID, id);
}

void Pruefnachweisliste::FilterSetzen()
{
    if (!m_listeAktiv)
        return;
    const Filterausdruck filter = PruefnachweisFilterBilden(m_auswahl);
    m_tabelle.SetFilterCaseInsensitive(true);
    if (filter.text.isEmpty()) {
        m_tabelle.SetFiltered(false);
        m_tabelle.SetFilter(QString());
    } else {
        AnsichtsfilterSetzen(m_tabelle, filter);
    }
}

// Works on either page, as it does not ask m_listeAktiv. The year lists stay as they are; only the
// choices go back to their defaults.
void Pruefnachweisliste::FilterZuruecksetzen()
{
    m_auswahl = {};
    m_tabelle.SetFiltered(false);
    m_tabelle.SetFilter(QString());
}

std::optional<QString> Pruefnachweisliste::AnzahlAnzeigen()
{
    if (!m_tabelle.Active())
        return std::nullopt;
    // All records are counted again only after a write: counting reads a whole index, at every letter typed.
    const std::pair<qint64, qint64> stand = m_tabelle.WriteState();
    if (!m_alle || m_alleStand != stand) {
        db::Query alle(m_db, QStringLiteral("SELECT COUNT(*) FROM AUPruefung"));
        alle.Open();
        m_alle = alle.Fields(0).AsInteger();
        m_alleStand = stand;
    }
    return AnzahlText(m_tabelle.RecordCount(), *m_alle);
}

void Pruefnachweisliste::listenFuellen()
{
    // The distinct years step by step down an index, one look-up per year (per vehicle type and year for the
    // inspection years, through the index Statistik), instead of reading every record's year.
    m_pruefungsjahre = jahreLesen(m_db,
                                  GespeicherteFahrzeugarten()
                                      + QStringLiteral(", jahre(art, jahr) AS (SELECT art, (SELECT MAX(PruefungJahr) FROM AUPruefung "
                                                       "WHERE FahrzeugArt IS art) FROM arten UNION ALL SELECT art, (SELECT "
                                                       "MAX(PruefungJahr) FROM AUPruefung WHERE FahrzeugArt IS art AND "
                                                       "PruefungJahr < jahr) FROM jahre WHERE jahr > 0) "
                                                       "SELECT DISTINCT jahr FROM jahre WHERE jahr > 0 ORDER BY jahr DESC"),
                                  {AlleEintraege});
    // The recursion starts at the highest year and each step takes the highest one below it. With
    // 2023 and 2021 stored it yields 2023, 2021 and then NULL; "jahr > 0" is not true for NULL,
    // which both ends the recursion and keeps that row out of the result.
    m_siegeljahre = jahreLesen(m_db,
                               QStringLiteral("WITH RECURSIVE jahre(jahr) AS (SELECT MAX(PlaketteJahr) FROM AUPruefung UNION ALL "
                                              "SELECT (SELECT MAX(PlaketteJahr) FROM AUPruefung WHERE PlaketteJahr < jahr) FROM jahre "
                                              "WHERE jahr > 0) SELECT jahr FROM jahre WHERE jahr > 0 ORDER BY jahr DESC"),
                               {AlleEintraege, KeinSiegel});
    m_auswahl.pruefungsjahr = behalten(m_pruefungsjahre, m_auswahl.pruefungsjahr);
    m_auswahl.siegeljahr = behalten(m_siegeljahre, m_auswahl.siegeljahr);
}
