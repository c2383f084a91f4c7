#pragma once

#include "records/Bestandsliste.h"

// The intakes and special issues of particulate stickers of all years ("Reports/SonderabgaengeFeinstaubplaketten.rtm",
// pipeline "Daten").
class TFo_Bericht_SonderabgaengeFeinstaubplaketten : public Bestandsliste
{
public:
    TFo_Bericht_SonderabgaengeFeinstaubplaketten(db::Database& AUDaten, const QString& programmverzeichnis);
};
