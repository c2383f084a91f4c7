#pragma once

#include "records/Spaltennachweisbericht.h"

// The stock proof of particulate stickers of a calendar year ("Reports/Feinstaubplakettennachweis.rtm"): the
// columns red, yellow and green (field endings "_F2", "_F3", "_F4"); "Bestand" is the net movement since
// January, "Lagerbestand" adds the opening stock (see Spaltennachweisbericht).
class TReport_Feinstaubplakettennachweis : public Spaltennachweisbericht<3>
{
public:
    TReport_Feinstaubplakettennachweis(db::Database& AUDaten, const QString& programmverzeichnis);
};
