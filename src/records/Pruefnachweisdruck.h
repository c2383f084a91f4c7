#pragma once

#include <QString>

class QWidget;

namespace db {
class Database;
}

// The print button of the record sheet: asks for the printout and its period
// (TFo_Drucken_Periode_Pruefnachweisblaetter), then prints or previews the record sheets or the overview.
void PruefnachweiseDrucken(db::Database& AUDaten, const QString& programmverzeichnis, QWidget* blatt);
