#pragma once

#include "records/core/AUPruefungFelder.h"

#include "platform/db/DataSet.h"

#include <QColor>

// Soft-deleted inspection records are painted on this colour in every list that shows them.
inline QColor GeloeschteZeileFarbe(const db::DataSet& zeile)
{
    return zeile.FieldByName(Feld::PruefungGeloescht).AsBoolean() ? QColor(255, 128, 128) : QColor();
}
