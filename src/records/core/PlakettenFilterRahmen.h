#pragma once

#include "records/core/PlakettenFilter.h"

#include <functional>

namespace db {
class Table;
}

// The filter frame of the movement list: the choice of its boxes, applied to a table as its filter.
class PlakettenFilterRahmen
{
public:
    // The table to filter; without one nothing is applied.
    db::Table* Tabelle = nullptr;
    // While set nothing is applied (the boxes are being reset).
    bool IgnoreFilter = false;
    // The expression used when the boxes give none.
    QString Defaultfilter = PlakettenDefaultfilter;
    // The texts chosen in the boxes.
    PlakettenFilterAuswahl Auswahl{AlleEintraege, AlleEintraege, AlleEintraege, AlleEintraege, AlleEintraege};

    // On every change of a box: builds the expression and sets it as the table's filter when it differs from
    // the one the table has; true when it was set.
    bool FilterAnwenden();
    // "Filter zurücksetzen": every box back to "(alle)" without applying each change (AuswahlZuruecksetzen
    // sets the boxes), then one apply.
    void Zuruecksetzen(const std::function<void()>& AuswahlZuruecksetzen);
};
