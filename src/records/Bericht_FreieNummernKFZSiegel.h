#pragma once

#include "records/Bestandsliste.h"

// The free numbered vehicle adhesive seals, plain and printed-in ones, by maker mark and number
// ("Reports/FreieNummernKFZSiegel.rtm", pipeline "Daten"). Without free numbers it prints an empty list.
class TReport_FreieNummernKFZSiegel : public Bestandsliste
{
public:
    TReport_FreieNummernKFZSiegel(db::Database& AUDaten, const QString& programmverzeichnis);

    void Ausgeben(int ergebnis) override;
};
