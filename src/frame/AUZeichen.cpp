/*
 * Paints the badge with QPainter and, in Dialogbild, places it on a vertical colour gradient with
 * the product name below it.
 */
#include "frame/AUZeichen.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

void AUZeichenMalen(QPainter& painter, const QRectF& kreis, int punktgroesse)
{
    painter.setPen(QPen(Qt::white, 3));
    painter.setBrush(QColor(0x2e, 0x8b, 0x57));
    painter.drawEllipse(kreis);
    painter.setFont(QFont(QStringLiteral("Liberation Sans"), punktgroesse, QFont::Bold));
    painter.drawText(kreis, Qt::AlignCenter, QStringLiteral("AU"));
}

QPixmap Dialogbild()
{
    QPixmap pixmap(112, 280);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient verlauf(0, 0, 0, pixmap.height());
    verlauf.setColorAt(0, QColor(0x1c, 0x3f, 0x7a));
    verlauf.setColorAt(1, QColor(0x6f, 0x9b, 0xd8));
    painter.fillRect(pixmap.rect(), verlauf);

    // 16 + 80 + 16 = 112, so the disc sits centred across the picture.
    AUZeichenMalen(painter, QRectF(16, 60, 80, 80), 20);
    // The badge has left its bold font and white pen on the painter; only the size changes here,
    // from 20 to 13, and the name is drawn in white too.
    QFont schrift = painter.font();
    schrift.setPointSize(13);
    painter.setFont(schrift);
    painter.drawText(QRectF(0, 200, pixmap.width(), 30), Qt::AlignCenter, QStringLiteral("Tarvex"));
    return pixmap;
}
