#pragma once

#include <QString>

namespace ui {

// Asks "Es existiert schon eine Datei mit dem Namen ... Soll diese Datei überschrieben werden?" with Ja and
// Nein in a box of the kind Art (MeldungsArt); true for Ja. Datei is shown as it is given.
bool askOverwrite(const QString& Datei, int Art);

} // namespace ui
