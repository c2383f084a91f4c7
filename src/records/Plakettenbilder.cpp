/*
 * Paints a button picture in layers on a transparent square: first the coloured disc, then either
 * the red bar or the plate strip with the digit, and last the optional tick. All coordinates are
 * fixed for a side of 150 pixels, so changing PlakettenbildGroesse alone would not scale the
 * drawing.
 */
#include "records/Plakettenbilder.h"

#include "records/core/FeinstaubFelder.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Any value without a case of its own, Plakettenfarbe::Keine included, gets the light grey.
QColor farbton(int farbe)
{
    switch (farbe) {
    case Plakettenfarbe::Rot:
        return QColor(220, 40, 40);
    case Plakettenfarbe::Gelb:
        return QColor(250, 210, 30);
    case Plakettenfarbe::Gruen:
        return QColor(40, 160, 70);
    default:
        return QColor(235, 235, 235);
    }
}

void markieren(QPainter& maler)
{
    // The badge spans 111 to 139 in both directions, inside the 150-pixel picture. The tick runs
    // from (118, 125) through (123, 131) to (133, 119).
    const QRectF kreis(125 - 14, 125 - 14, 28, 28);
    maler.setPen(QPen(Qt::white, 2));
    maler.setBrush(QColor(30, 90, 200));
    maler.drawEllipse(kreis);
    QPainterPath haken;
    haken.moveTo(kreis.left() + 7, kreis.center().y());
    haken.lineTo(kreis.center().x() - 2, kreis.bottom() - 8);
    haken.lineTo(kreis.right() - 6, kreis.top() + 8);
    maler.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    maler.setBrush(Qt::NoBrush);
    maler.drawPath(haken);
}

} // namespace

QPixmap Plakettenbild(int farbe, bool markiert)
{
    QPixmap bild(PlakettenbildGroesse, PlakettenbildGroesse);
    // A new pixmap has undefined content; the fill also leaves the corners around the disc
    // see-through.
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    const QRectF plakette(10, 10, 120, 120);
    maler.setPen(QPen(QColor(90, 90, 90), 2));
    maler.setBrush(farbton(farbe));
    maler.drawEllipse(plakette);
    if (farbe == Plakettenfarbe::Keine) {
        maler.setPen(QPen(QColor(200, 30, 30), 8, Qt::SolidLine, Qt::RoundCap));
        maler.drawLine(QPointF(32, 108), QPointF(108, 32));
    } else {
        // The white strip for the plate and the group digit above it.
        maler.setPen(Qt::NoPen);
        maler.setBrush(Qt::white);
        maler.drawRect(QRectF(28, 82, 84, 22));
        QFont schrift(QStringLiteral("Liberation Sans"));
        schrift.setPixelSize(58);
        schrift.setBold(true);
        maler.setFont(schrift);
        maler.setPen(Qt::black);
        // The digit is the colour value itself, so the numbering of Plakettenfarbe shows in the
        // picture. Its box ends at y = 82, where the white strip begins.
        maler.drawText(QRectF(10, 18, 120, 64), Qt::AlignCenter, QString::number(farbe));
    }
    if (markiert)
        markieren(maler);
    return bild;
}
