#pragma once

#include "records/Bestandsliste.h"

// The vehicle adhesive seals used in a calendar year, with the vehicle and the seal number; "Variablen" holds
// "Kontrollnummer", the AU control number with dashes. Without rows it warns ("Reports/KfzSiegelVerwendung.rtm",
// pipeline "Daten").
class TFo_Bericht_VerklebteNachweissiegel : public Bestandsliste
{
public:
    TFo_Bericht_VerklebteNachweissiegel(db::Database& AUDaten, const QString& programmverzeichnis);
};
