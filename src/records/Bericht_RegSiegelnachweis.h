#pragma once

#include "records/Spaltennachweisbericht.h"

// The stock proof of vehicle adhesive seals of a calendar year ("Reports/KfzSiegelnachweis.rtm"): one column
// whose month stock includes the opening stock (see Spaltennachweisbericht; fields without ending).
class TReport_RegSiegelnachweis : public Spaltennachweisbericht<1>
{
public:
    TReport_RegSiegelnachweis(db::Database& AUDaten, const QString& programmverzeichnis);
};
