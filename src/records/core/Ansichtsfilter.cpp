/*
 * Builds the filter of a record list piece by piece, as a text with named parameters, and puts it
 * on the table with as little reading as possible. Callers collect conditions in a Filterausdruck,
 * and AnsichtsfilterSetzen() compares the result with the table's present filter to choose between
 * nothing, narrowing and a full new filter.
 */
#include "records/core/Ansichtsfilter.h"

#include "platform/db/Table.h"

namespace {

// The condition of a typed start on the field; its parameter bears the field's name.
QString anfangBedingung(const QString& feld)
{
    // AnsichtsfilterSetzen() searches the filter for this same text to recognise a typed start, so
    // both must use this function.
    return QStringLiteral("STARTS_WITH_IGNORING(%1, :%1, '- ')").arg(feld);
}

} // namespace

QStringList GeloeschteAuswahlListe()
{
    return {GeloeschteAnzeige::Anzeigen, GeloeschteAnzeige::Verbergen, GeloeschteAnzeige::AlleinAnzeigen};
}

void FilterAnhaengen(Filterausdruck& filter, const QString& bedingung)
{
    // Joined without parentheses: a condition containing "or" must bring its own.
    if (!filter.text.isEmpty())
        filter.text += QStringLiteral(" and ");
    filter.text += bedingung;
}

void BeginntMitFiltern(Filterausdruck& filter, const QString& feld, const QString& getippt)
{
    // Bound without dashes and blanks, so that "S-" filters as "S" does.
    const QString anfang = QString(getippt).remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    if (anfang.isEmpty())
        return;
    FilterAnhaengen(filter, anfangBedingung(feld));
    filter.parameter.insert(feld, anfang);
}

void AnsichtsfilterSetzen(db::Table& tabelle, const Filterausdruck& filter)
{
    // With another text or other parameter names the old rows say nothing about the new result, so
    // the filter is set in full.
    if (!tabelle.Filtered() || tabelle.Filter() != filter.text
        || tabelle.FilterParameters().keys() != filter.parameter.keys()) {
        tabelle.SetFilter(filter.text, filter.parameter);
        tabelle.SetFiltered(true);
        return;
    }
    bool enger = false;
    const QVariantMap bisher = tabelle.FilterParameters();
    for (auto it = filter.parameter.cbegin(); it != filter.parameter.cend(); ++it) {
        const QVariant& alt = bisher.value(it.key());
        if (alt == *it)
            continue;
        // From "S" to "SA" the new rows are among those shown. From "SA" back to "S", or when
        // another kind of parameter changes, rows may return, so everything is tested again.
        if (!filter.text.contains(anfangBedingung(it.key())) || !it->toString().startsWith(alt.toString())) {
            tabelle.SetFilter(filter.text, filter.parameter);
            return;
        }
        enger = true;
    }
    if (enger)
        tabelle.NarrowFilter(filter.text, filter.parameter);
}

void GeloeschteFiltern(Filterausdruck& filter, const QString& feld, const QString& auswahl)
{
    // Other choices, "anzeigen" among them, add no condition.
    if (auswahl == GeloeschteAnzeige::Verbergen)
        FilterAnhaengen(filter, feld + QStringLiteral(" <> TRUE"));
    else if (auswahl == GeloeschteAnzeige::AlleinAnzeigen)
        FilterAnhaengen(filter, feld + QStringLiteral(" = TRUE"));
}
