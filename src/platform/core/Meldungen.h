#pragma once

#include "platform/core/Presenter.h"

#include <QString>

// Kinds of message (argument Art / Typ).
namespace MeldungsArt {
enum : int { Warnung = 0, Fehler = 1, Information = 2, Frage = 3 };
}

// Button bits (argument Schaltflaechen / Knoepfe).
namespace Schaltflaeche {
enum : int { Ja = 1, Nein = 2, Ok = 4, Abbrechen = 8, JaNein = Ja | Nein, JaNeinAbbrechen = Ja | Nein | Abbrechen };
}

// Shows a modal message box through the current presenter and answers the pressed button.
// Ja and Nein give Ja/Nein (with Abbrechen when set), OK and Abbrechen give OK/Abbrechen, anything
// else OK alone. Escape answers Abbrechen, or OK in a box with OK alone; a Ja/Nein box ignores it.
ui::Button MeldungAnzeigen(const QString& Text, int Art, int Schaltflaechen,
                           const QString& Titel = QStringLiteral("Tarvex"));

// The symbol of a kind of message.
ui::Icon MeldungsSymbol(int Art);
