/*
 * Paints the start picture in code and shows it as a splash screen. The picture is made once, in
 * the constructor, so the application object must exist by then. Anzeigen puts the screen up and
 * Schliessen takes it down.
 */
#include "frame/TFo_Splashscreen.h"

#include "frame/AUZeichen.h"
#include "platform/ui/Window.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

QPixmap bild()
{
    QPixmap pixmap(TFo_Splashscreen::Breite, TFo_Splashscreen::Hoehe);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient verlauf(0, 0, pixmap.width(), pixmap.height());
    verlauf.setColorAt(0, QColor(0x1c, 0x3f, 0x7a));
    verlauf.setColorAt(1, QColor(0x6f, 0x9b, 0xd8));
    painter.fillRect(pixmap.rect(), verlauf);
    painter.setPen(QPen(QColor(255, 255, 255, 160), 1));
    // A one-pixel outline reaches one pixel beyond the given width and height, so 300 by 200 is
    // drawn as 299 by 199 to keep the right and bottom edges inside.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));

    AUZeichenMalen(painter, QRectF(28, 56, 88, 88), 22);
    QFont schrift = painter.font();

    schrift.setPointSize(30);
    painter.setFont(schrift);
    painter.drawText(QRectF(132, 62, 160, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tarvex"));
    schrift.setPointSize(10);
    schrift.setBold(false);
    painter.setFont(schrift);
    painter.drawText(QRectF(134, 108, 160, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Abgasuntersuchung"));
    painter.drawText(QRectF(0, 168, pixmap.width(), 20), Qt::AlignCenter, QStringLiteral("Das Programm wird gestartet ..."));
    return pixmap;
}

} // namespace

TFo_Splashscreen::TFo_Splashscreen()
    : QSplashScreen(bild())
{
    setObjectName(QStringLiteral("Fo_Splashscreen"));
    setFixedSize(Breite, Hoehe);
}

void TFo_Splashscreen::Anzeigen()
{
    ui::centreOnScreen(*this);
    setEnabled(false);
    ui::showAndPaint(*this);
}

void TFo_Splashscreen::Schliessen(QWidget* hauptfenster)
{
    // finish waits for the window to appear, which a hidden one does not do.
    if (hauptfenster && hauptfenster->isVisible())
        finish(hauptfenster);
    else
        close();
}
