/*
 * Paints the stock pictures in code, without image files. Both seals share siegelBild(), which
 * draws the label and then lets a callback write on it; the particulate sticker is drawn
 * separately as a circle. Each call paints a new pixmap on a transparent ground, and no picture is
 * kept between calls.
 */
#include "records/Bestandsbilder.h"

#include "records/core/PlakettenArten.h"

#include <QPainter>

#include <functional>

namespace {

constexpr int Breite = 87;
constexpr int Hoehe = 104;

QPixmap leer(int breite = Breite, int hoehe = Hoehe)
{
    QPixmap bild(breite, hoehe);
    // A new QPixmap has undefined content, so without this the area around the shape could show
    // random pixels.
    bild.fill(Qt::transparent);
    return bild;
}

QFont schrift(int punkte, bool fett = true)
{
    return QFont(QStringLiteral("Liberation Sans"), punkte, fett ? QFont::Bold : QFont::Normal);
}

// A seal in the frame: a round-cornered label with a perforated edge; `beschriften` writes on it.
QPixmap siegelBild(const QRectF& rahmen, const QColor& farbe, const std::function<void(QPainter&)>& beschriften)
{
    QPixmap bild = leer();
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(farbe.darker(160), 2));
    p.setBrush(farbe);
    p.drawRoundedRect(rahmen, 8, 8);
    p.setPen(QPen(Qt::white, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // Drawn 5 pixels inside the label without a brush, so the dashed line leaves the colour
    // beneath it intact.
    p.drawRoundedRect(rahmen.adjusted(5, 5, -5, -5), 5, 5);
    // The painter arrives with the white dashed pen and no brush, so the callback has to set its
    // own pen and font.
    beschriften(p);
    return bild;
}

} // namespace

QPixmap NachweissiegelBild(const QString& jahr)
{
    const QRectF rahmen(3, 10, Breite - 6, Hoehe - 20);
    return siegelBild(rahmen, QColor(0x1f, 0x5a, 0xa6), [&](QPainter& p) {
        p.setPen(Qt::white);
        p.setFont(schrift(14));
        // The frame runs from y 10 to 94; "AU" is centred between 20 and 52, and the year below it
        // between 52 and 86.
        p.drawText(rahmen.adjusted(0, 10, 0, -rahmen.height() / 2), Qt::AlignCenter, QStringLiteral("AU"));
        // A plain year such as "2011" gets 12 points; the nine characters of "2010/ohne" need the
        // smaller 9 to fit the width.
        p.setFont(schrift(jahr.size() > 4 ? 9 : 12));
        p.drawText(rahmen.adjusted(0, rahmen.height() / 2, 0, -8), Qt::AlignCenter, jahr);
    });
}

QPixmap KfzSiegelBild()
{
    const QRectF rahmen(3, 22, Breite - 6, Hoehe - 44);
    return siegelBild(rahmen, QColor(0x9a, 0x9a, 0xa2), [&](QPainter& p) {
        p.setPen(Qt::black);
        p.setFont(schrift(10));
        p.drawText(rahmen, Qt::AlignCenter, QStringLiteral("Kfz-\nSiegel"));
    });
}

QPixmap FeinstaubplakettenBild(const QString& typ, bool eingedruckt)
{
    // Grey and an empty number remain when the kind matches none of the three below.
    QColor farbe(0xc8, 0xc8, 0xc8);
    QString zahl;
    if (typ == PlakettenTyp::FeinstaubRot) {
        farbe = QColor(0xd7, 0x26, 0x1e);
        zahl = QStringLiteral("2");
    } else if (typ == PlakettenTyp::FeinstaubGelb) {
        farbe = QColor(0xf5, 0xd0, 0x1a);
        zahl = QStringLiteral("3");
    } else if (typ == PlakettenTyp::FeinstaubGruen) {
        farbe = QColor(0x2e, 0x9b, 0x3e);
        zahl = QStringLiteral("4");
    }
    QPixmap bild = leer(Breite, Breite);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF kreis(4, 4, Breite - 8, Breite - 8);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(farbe);
    p.drawEllipse(kreis);
    // The number above, the field of the registration plate below it.
    p.setPen(Qt::black);
    p.setFont(schrift(20));
    p.drawText(QRectF(kreis.left(), 10, kreis.width(), 26), Qt::AlignCenter, zahl);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(16, 40, Breite - 32, 16), 3, 3);
    if (eingedruckt) {
        // Centred at x 29.5 and starting at y 59, 3 pixels below the white field, which ends at
        // 56.
        const QRectF klein(Breite / 2.0 - 14, Breite - 28, 28, 16);
        // The white field was drawn without a pen, so the outline has to be switched on again.
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(0x9a, 0x9a, 0xa2));
        p.drawRoundedRect(klein, 3, 3);
    }
    return bild;
}
