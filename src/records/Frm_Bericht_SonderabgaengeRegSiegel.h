#pragma once

#include "records/Bestandsliste.h"

// The intakes and special issues of vehicle adhesive seals of all years, the coupled rows of particulate stickers with
// printed-in seals among them ("Reports/SonderabgaengeKfzSiegel.rtm", pipeline "Daten").
class TFo_Bericht_SonderabgaengeRegSiegel : public Bestandsliste
{
public:
    TFo_Bericht_SonderabgaengeRegSiegel(db::Database& AUDaten, const QString& programmverzeichnis);
};
