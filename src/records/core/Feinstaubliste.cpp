/*
 * Builds the view filter of the issue list and applies it to a table that belongs to the screen.
 * The state of the controls lives in m_auswahl; FilterSetzen turns it into an expression with
 * parameters and switches that on. SeiteBetreten and SeiteVerlassen bracket the stay on the list
 * page. The year list and the total are read by queries of their own, so the view filter does not
 * influence them.
 */
#include "records/core/Feinstaubliste.h"

#include "records/core/FeinstaubFelder.h"

#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QDate>
#include <QHash>

Filterausdruck FeinstaubFilterBilden(const FeinstaubFilterAuswahl& auswahl)
{
    Filterausdruck filter;
    QStringList farben;
    // Red and green ticked give "Feinstaubplakette IN (2, 4)". The numbers come from the
    // constants, so they can go into the text without parameters.
    for (const auto& [angehakt, farbe] :
         {std::pair{auswahl.rot, Plakettenfarbe::Rot}, {auswahl.gelb, Plakettenfarbe::Gelb},
          {auswahl.gruen, Plakettenfarbe::Gruen}})
        if (angehakt)
            farben << QString::number(farbe);
    filter.text = farben.isEmpty() ? QStringLiteral("FALSE")
                                   : QStringLiteral("Feinstaubplakette IN (%1)").arg(farben.join(QStringLiteral(", ")));

    // An empty year counts as "(alle)" and adds no condition.
    if (auswahl.ausgabejahr != AlleEintraege && !auswahl.ausgabejahr.isEmpty()) {
        bool jahrOk = false;
        const int jahr = auswahl.ausgabejahr.toInt(&jahrOk);
        FilterAnhaengen(filter, QStringLiteral("EXTRACT(YEAR FROM AusgabeDatum) = :Jahr"));
        // A text that is no year matches nothing.
        filter.parameter.insert(QStringLiteral("Jahr"), jahrOk ? QVariant(jahr) : QVariant(auswahl.ausgabejahr));
    }

    BeginntMitFiltern(filter, FeinstaubFeld::FahrzeugKennzeichen, auswahl.kennzeichen);
    GeloeschteFiltern(filter, FeinstaubFeld::Geloescht, auswahl.geloescht);
    return filter;
}

QStringList AusgabejahreLesen(db::Database& db)
{
    QStringList jahre{AlleEintraege};
    // Issues without a date fail the comparison with :Ab and so add no year.
    db::Query q(db, QStringLiteral("SELECT DISTINCT CAST(strftime('%Y', AusgabeDatum) AS INTEGER) AS Jahr FROM Feinstaub "
                                   "WHERE wahr(Geloescht) IS NOT 1 AND AusgabeDatum >= :Ab ORDER BY Jahr DESC"));
    q.ParamByName(QStringLiteral("Ab")).SetAsDate(QDate(2000, 1, 1));
    q.Open();
    for (; !q.Eof(); q.Next())
        if (!q.Fields(0).IsNull())
            jahre << q.Fields(0).AsString();
    return jahre;
}

QString FeinstaubAnzahlText(int angezeigt, int alle)
{
    return QString::number(angezeigt) + QStringLiteral(" von ") + QString::number(alle)
           + QStringLiteral(" Plakettenausgaben angezeigt.");
}

std::optional<Listenordnung> FeinstaubSortierung(const QString& feld)
{
    static const QHash<QString, Listenordnung> ordnungen{
        {FeinstaubFeld::AusgabeDatum, {QStringLiteral("ixDatum"), {}}},
        {FeinstaubFeld::FahrzeugKennzeichen, {{}, FeinstaubFeld::FahrzeugKennzeichen}},
        {FeinstaubFeld::FahrzeugIdentNr, {{}, FeinstaubFeld::FahrzeugIdentNr}},
        {FeinstaubFeld::Feinstaubplakette, {{}, FeinstaubFeld::Feinstaubplakette}},
        {FeinstaubFeld::Land, {{}, FeinstaubFeld::Land}},
    };
    // Looked up with constFind because an unknown column has to be told apart from an order with
    // empty entries.
    const auto it = ordnungen.constFind(feld);
    if (it == ordnungen.constEnd())
        return std::nullopt;
    return *it;
}

Feinstaubliste::Feinstaubliste(db::Database& db, db::Table& tabelle)
    : m_db(db)
    , m_tabelle(tabelle)
{
}

void Feinstaubliste::SeiteBetreten()
{
    // The years come first: refilling them can reset the chosen year, and the filter must be built
    // from the result.
    AusgabejahreFuellen();
    FilterSetzen();
    m_tabelle.Refresh();
}

void Feinstaubliste::AusgabejahreFuellen()
{
    m_ausgabejahre = AusgabejahreLesen(m_db);
    // If the last undeleted issue of 2019 is gone, a chosen "2019" is no longer in the list and
    // falls back to "(alle)".
    if (!m_ausgabejahre.contains(m_auswahl.ausgabejahr))
        m_auswahl.ausgabejahr = AlleEintraege;
}

void Feinstaubliste::SeiteVerlassen()
{
    // The ID is read while the filter is still on, since switching it off can change the current
    // row. An empty list gives an invalid value, and then no row is looked for.
    const QVariant id = m_tabelle.IsEmpty() ? QVariant() : m_tabelle.FieldByName(FeinstaubFeld::ID).Value();
    m_tabelle.SetFiltered(false);
    if (id.isValid())
        m_tabelle.Locate(FeinstaubFeld::ID, id);
}

void Feinstaubliste::FilterSetzen()
{
    const Filterausdruck filter = FeinstaubFilterBilden(m_auswahl);
    m_tabelle.SetFilterCaseInsensitive(true);
    AnsichtsfilterSetzen(m_tabelle, filter);
}

void Feinstaubliste::FilterZuruecksetzen()
{
    m_auswahl = FeinstaubFilterAuswahl();
    // Even the reset choice would still limit the list to the three colours, so the filter is
    // switched off instead of being built from it.
    m_tabelle.SetFiltered(false);
}

std::optional<QString> Feinstaubliste::AnzahlAnzeigen()
{
    if (!m_tabelle.Active())
        return std::nullopt;
    // The total counts every row, including deleted issues and those without a sticker.
    db::Query alle(m_db, QStringLiteral("SELECT COUNT(*) FROM Feinstaub"));
    alle.Open();
    return FeinstaubAnzahlText(m_tabelle.RecordCount(), alle.Fields(0).AsInteger());
}
