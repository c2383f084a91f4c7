#pragma once

#include "records/Bestandsliste.h"

// The intakes and special issues of inspection stickers of one sticker year, whatever their date
// ("Reports/Sonderabgaenge.rtm", pipeline "Daten").
class TFo_Bericht_Sonderabgaenge : public Bestandsliste
{
public:
    TFo_Bericht_Sonderabgaenge(db::Database& AUDaten, const QString& programmverzeichnis);
};
