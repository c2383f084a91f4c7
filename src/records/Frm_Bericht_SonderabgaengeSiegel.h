#pragma once

#include "records/Bestandsliste.h"

// The intakes and special issues of evidence seals of one seal year, whatever their date
// ("Reports/SonderabgaengeSiegel.rtm", pipeline "Daten").
class TFo_Bericht_SonderabgaengeSiegel : public Bestandsliste
{
public:
    TFo_Bericht_SonderabgaengeSiegel(db::Database& AUDaten, const QString& programmverzeichnis);
};
