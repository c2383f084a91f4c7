/*
 * Applies the box choices to the table, skipping the call when text, bound values and the active
 * state already match.
 */
#include "records/core/PlakettenFilterRahmen.h"

#include "platform/db/Table.h"

bool PlakettenFilterRahmen::FilterAnwenden()
{
    if (IgnoreFilter || !Tabelle)
        return false;
    Filterausdruck filter = FilterTextBilden(Auswahl);
    if (filter.text.isEmpty())
        filter = {Defaultfilter, {}};
    if (Tabelle->Filtered() && Tabelle->Filter() == filter.text && Tabelle->FilterParameters() == filter.parameter)
        return false;
    Tabelle->SetFilter(filter.text, filter.parameter);
    Tabelle->SetFiltered(true);
    return true;
}

void PlakettenFilterRahmen::Zuruecksetzen(const std::function<void()>& AuswahlZuruecksetzen)
{
    // Blocks FilterAnwenden while the callback changes the boxes, so that only the call at the end
    // sets the filter.
    IgnoreFilter = true;
    if (AuswahlZuruecksetzen)
        AuswahlZuruecksetzen();
    Auswahl = {AlleEintraege, AlleEintraege, AlleEintraege, AlleEintraege, AlleEintraege};
    IgnoreFilter = false;
    FilterAnwenden();
}
