#pragma once

#include <QMargins>
#include <QSize>

// The size of a main window: scaled from 800 x 600 when the screen's density differs from 96 dots per
// inch; at 96, 800 x 600 for a design width up to 900, otherwise the design size. The window fills the
// screen when it is not narrower than the area the desktop leaves, or when that area is too low for it
// with its frame (a taskbar takes its share). Shown normal on such a screen it takes what the area leaves,
// at most its own size.
struct Fenstergroesse
{
    QSize Groesse;
    bool Maximiert = false;
    QSize Normalgroesse;
};

// verfuegbar: the screen's area without the desktop's panels; rahmen: the window frame, once known.
Fenstergroesse FenstergroesseErmitteln(int dpi, QSize design, QSize verfuegbar, QMargins rahmen = {});
