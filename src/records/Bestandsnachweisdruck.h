#pragma once

#include <QString>

class QWidget;

namespace db {
class Database;
}

// The stock screen's "Drucken": the print dialog of the stock proofs and lists, then the chosen printout to
// the printer or into the preview. Errors of the data or the template are shown; the screen stays.
void BestandsnachweiseDrucken(db::Database& AUDaten, const QString& programmverzeichnis, QWidget* parent = nullptr);
