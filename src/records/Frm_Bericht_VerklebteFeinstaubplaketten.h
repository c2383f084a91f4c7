#pragma once

#include "records/Bestandsliste.h"

// The particulate stickers used in a calendar year, with their issue; "Variablen" holds "Kontrollnummer", the AU
// control number with dashes. Without rows it warns ("Reports/FeinstaubplakettenVerwendung.rtm", pipeline "Daten").
class TFo_Bericht_VerklebteFeinstaubplaketten : public Bestandsliste
{
public:
    TFo_Bericht_VerklebteFeinstaubplaketten(db::Database& AUDaten, const QString& programmverzeichnis);
};
