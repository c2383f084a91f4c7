#pragma once

class QPainter;
class QPixmap;
class QRectF;

// The program's "AU" badge (green disc, white ring and letters) on the pictures of the splash screen and
// the base dialog. Leaves the painter's font set to the badge's bold font.
void AUZeichenMalen(QPainter& painter, const QRectF& kreis, int punktgroesse);

// The picture at the left of the dialogs: the programs' blue with the badge and the product name.
QPixmap Dialogbild();
