#include "records/core/Ansichtsfilter.h"

QStringList GeloeschteAuswahlListe()
{
    return {GeloeschteAnzeige::Anzeigen, GeloeschteAnzeige::Verbergen, GeloeschteAnzeige::AlleinAnzeigen};
}

void FilterAnhaengen(Filterausdruck& filter, const QString& bedingung)
{
    if (!filter.text.isEmpty())
        filter.text += QStringLiteral(" and ");
    filter.text += bedingung;
}

void BeginntMitFiltern(Filterausdruck& filter, const QString& feld, const QString& getippt)
{
    if (QString(getippt).remove(QLatin1Char('-')).remove(QLatin1Char(' ')).isEmpty())
        return;
    FilterAnhaengen(filter, QStringLiteral("STARTS_WITH_IGNORING(%1, :%1, '- ')").arg(feld));
    filter.parameter.insert(feld, getippt);
}

void GeloeschteFiltern(Filterausdruck& filter, const QString& feld, const QString& auswahl)
{
    if (auswahl == GeloeschteAnzeige::Verbergen)
        FilterAnhaengen(filter, feld + QStringLiteral(" <> TRUE"));
    else if (auswahl == GeloeschteAnzeige::AlleinAnzeigen)
        FilterAnhaengen(filter, feld + QStringLiteral(" = TRUE"));
}
