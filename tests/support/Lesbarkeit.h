#pragma once

#include <QImage>
#include <QWidget>

#include <algorithm>

// The darkest pixel of a widget as it is painted now (0 black, 255 white): text in the normal colour is
// nearly black, text of a disabled control pale grey.
inline int dunkelsterPunkt(QWidget& widget)
{
    const QImage bild = widget.grab().toImage();
    int dunkel = 255;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            dunkel = std::min(dunkel, qGray(bild.pixel(x, y)));
    return dunkel;
}
