#include "frame/AUZeichen.h"

#include <QFont>
#include <QPainter>

void AUZeichenMalen(QPainter& painter, const QRectF& kreis, int punktgroesse)
{
    painter.setPen(QPen(Qt::white, 3));
    painter.setBrush(QColor(0x2e, 0x8b, 0x57));
    painter.drawEllipse(kreis);
    painter.setFont(QFont(QStringLiteral("Liberation Sans"), punktgroesse, QFont::Bold));
    painter.drawText(kreis, Qt::AlignCenter, QStringLiteral("AU"));
}
