/*
 * Builds filter, order and display texts for the list of import records. User input is first
 * turned into plain values, a filter expression with parameters or a sort description, and
 * separate functions then apply these to the table. That keeps the rules free of the dataset,
 * while the caller stores the current sort order and passes it back in at the next header click.
 */
#include "import/core/Importliste.h"

#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace im {
namespace {

// An empty choice restricts as little as "(alle)".
bool gewaehlt(const QString& auswahl)
{
    return !auswahl.isEmpty() && auswahl != Alle;
}

} // namespace

Filterausdruck ImportFilterAusdruck(const ImportFilter& filter)
{
    Filterausdruck f;
    BeginntMitFiltern(f, QStringLiteral("FahrzeugKennzeichen"), filter.kennzeichen);
    BeginntMitFiltern(f, QStringLiteral("FahrzeugIdentNr"), filter.identNr);
    // Values go into the parameters and not into the filter text. Years are bound as numbers to
    // compare with the number fields, the vehicle type as text.
    const auto gleich = [&](const QString& feld, const QString& auswahl, const QString& parameter, bool zahl) {
        if (!gewaehlt(auswahl))
            return;
        FilterAnhaengen(f, QStringLiteral("%1 = :%2").arg(feld, parameter));
        f.parameter.insert(parameter, zahl ? QVariant(auswahl.toInt()) : QVariant(auswahl));
    };
    gleich(QStringLiteral("PruefungJahr"), filter.pruefungsjahr, QStringLiteral("pj"), true);
    gleich(QStringLiteral("PlaketteJahr"), filter.siegeljahr, QStringLiteral("sj"), true);
    gleich(QStringLiteral("FahrzeugArt"), filter.fahrzeugtyp, QStringLiteral("art"), false);
    return f;
}

void ImportFilterAnwenden(db::Table& tarveximp, const ImportFilter& filter)
{
    const Filterausdruck f = ImportFilterAusdruck(filter);
    // The filter is switched off here, otherwise the previous one would stay in force after the
    // user clears the input.
    if (f.text.isEmpty()) {
        tarveximp.SetFiltered(false);
        return;
    }
    AnsichtsfilterSetzen(tarveximp, f);
}

QStringList Jahresauswahl(db::Database& db, const QString& spalte)
{
    // A column name cannot be bound as a parameter, so it is limited to these two; any other input
    // selects by test year.
    const QString feld = spalte == u"PlaketteJahr" ? QStringLiteral("PlaketteJahr") : QStringLiteral("PruefungJahr");
    db::Query q(db, QStringLiteral("SELECT DISTINCT %1 FROM tarveximp WHERE %1 IS NOT NULL "
                                   "AND IFNULL(PruefungGeloescht, 0) <> 1 ORDER BY %1 DESC")
                        .arg(feld));
    q.Open();
    QStringList auswahl{Alle};
    for (q.First(); !q.Eof(); q.Next())
        auswahl << QString::number(q.Fields(0).AsInteger());
    return auswahl;
}

QString AuswahlBehalten(const QStringList& auswahl, const QString& vorher)
{
    return auswahl.contains(vorher) ? vorher : Alle;
}

QString Zaehlzeile(int angezeigt, int alle)
{
    return QString::number(angezeigt) + QStringLiteral(" von ") + QString::number(alle)
           + QStringLiteral(" Prüfnachweise angezeigt.");
}

Listensortierung Anfangssortierung()
{
    return {QStringLiteral("PruefungDatum"), QString(), QStringLiteral("PruefungDatum DESC"), Sortiermarke::Absteigend};
}

Listensortierung SpaltenSortierung(const QString& spalte, const Listensortierung& bisher)
{
    if (spalte == u"Plakette")
        return {spalte, QString(), QStringLiteral("PlaketteJahr;PlaketteGueltigMonat"), Sortiermarke::Aufsteigend};
    if (spalte == u"PruefungDatum") {
        // An empty index name marks the newest-first order. The first click after the start
        // therefore switches to the index, the next one back; coming from another column the list
        // starts with newest first.
        if (bisher.spalte == spalte && bisher.indexName.isEmpty())
            return {spalte, QStringLiteral("Sortierung"), QString(), Sortiermarke::Aufsteigend};
        return Anfangssortierung();
    }
    return {spalte, QString(), spalte, Sortiermarke::Aufsteigend};
}

void SortierungAnwenden(db::Table& tarveximp, const Listensortierung& sortierung)
{
    // The index name has priority; the field list counts when there is none.
    if (sortierung.indexName.isEmpty())
        tarveximp.SetIndexFieldNames(sortierung.feldnamen);
    else
        tarveximp.SetIndexName(sortierung.indexName);
}

QString PlaketteSpalte(std::optional<int> jahr, std::optional<int> monat)
{
    if (!jahr)
        return {};
    if (!monat)
        return QString::number(*jahr);
    // The month is padded to two digits: month 3 and year 2009 give "03/2009".
    return QStringLiteral("%1/%2").arg(*monat, 2, 10, QLatin1Char('0')).arg(*jahr);
}

QString BestandenSpalte(std::optional<int> pruefungBestanden)
{
    // A missing result is shown as "nein", like a failed one.
    return pruefungBestanden == 1 ? QStringLiteral("ja") : QStringLiteral("nein");
}

} // namespace im
