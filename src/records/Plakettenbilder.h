#pragma once

#include <QPixmap>

// The pictures of the particulate-sticker screen's colour buttons: a sticker of the colour with its group
// digit, or a crossed-out one for "keine"; the marked button carries a tick drawn at (125, 125).
inline constexpr int PlakettenbildGroesse = 150;
QPixmap Plakettenbild(int farbe, bool markiert);
