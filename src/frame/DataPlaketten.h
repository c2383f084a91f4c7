#pragma once

#include <QList>
#include <QPixmap>

// The six inspection-sticker pictures (87 x 104 pixels); a sticker year shows picture (year mod 6).
QList<QPixmap> PlakettenBilder();
