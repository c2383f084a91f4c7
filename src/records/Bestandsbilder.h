#pragma once

#include <QPixmap>
#include <QString>

// Pictures of the stock screen and the booking dialogs besides the inspection stickers of the data module:
// the evidence seal labelled with its year, the vehicle adhesive seal and the particulate stickers.

// An evidence seal with its year label ("2010/ohne" for 2010), as large as a sticker picture.
QPixmap NachweissiegelBild(const QString& jahr);
QPixmap KfzSiegelBild();
// A particulate sticker of a kind ("F2" red, "F3" yellow, "F4" green; any other: grey, without number),
// with a vehicle adhesive seal printed in when `eingedruckt`.
QPixmap FeinstaubplakettenBild(const QString& typ, bool eingedruckt = false);
