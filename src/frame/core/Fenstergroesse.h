#pragma once

#include <QSize>

// The size of the main window: scaled from 800 x 600 when the screen's density differs from 96 dots per
// inch; at 96, 800 x 600 for a design width up to 900, otherwise the design size. The window fills the
// screen when it is not narrower than the screen.
struct Fenstergroesse
{
    QSize Groesse;
    bool Maximiert = false;
};

Fenstergroesse FenstergroesseErmitteln(int dpi, QSize design, int bildschirmBreite);
