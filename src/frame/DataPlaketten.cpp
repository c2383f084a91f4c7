/*
 * Paints one round sticker picture for each colour of a fixed table and returns them in table
 * order. The position in the list is the meaning: 2024 mod 6 is 2, so that year takes the third
 * colour.
 */
#include "frame/DataPlaketten.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace {

constexpr int Breite = 87;
constexpr int Hoehe = 104;

// The colours of the six-year sticker cycle, by year mod 6.
const std::array<QColor, 6>& farben()
{
    static const std::array<QColor, 6> f = {QColor(0xf2, 0x8c, 0x28), QColor(0x2f, 0x6f, 0xc8),
                                            QColor(0xf5, 0xd3, 0x1f), QColor(0x8b, 0x5a, 0x2b),
                                            QColor(0xf0, 0x8c, 0xc0), QColor(0x3c, 0xa0, 0x4c)};
    return f;
}

QPixmap plakette(const QColor& farbe)
{
    QPixmap bild(Breite, Hoehe);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // A square of 79 pixels, from 4 to 83 across and 12 to 91 down; the margin leaves room for the
    // 2 pixel pen.
    const QRectF kreis(4, 12, Breite - 8, Breite - 8);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(farbe);
    p.drawEllipse(kreis);
    // The month ring: twelve marks around the edge.
    p.setPen(QPen(Qt::black, 1.5));
    const QPointF mitte = kreis.center();
    const double r = kreis.width() / 2;
    for (int monat = 0; monat < 12; ++monat) {
        // Without save and restore the turns would add up: the third mark would stand at 0 + 30 +
        // 60 = 90 degrees instead of 60.
        p.save();
        p.translate(mitte);
        p.rotate(monat * 30.0);
        p.drawLine(QPointF(0, -r), QPointF(0, -r + 8));
        p.restore();
    }
    QFont schrift(QStringLiteral("Liberation Sans"), 16, QFont::Bold);
    p.setFont(schrift);
    p.drawText(kreis, Qt::AlignCenter, QStringLiteral("AU"));
    return bild;
}

} // namespace

QList<QPixmap> PlakettenBilder()
{
    QList<QPixmap> bilder;
    for (const QColor& farbe : farben())
        bilder << plakette(farbe);
    return bilder;
}
