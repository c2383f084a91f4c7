/*
 * Chooses a main window's start size from density and design size, then decides from the free
 * screen area whether it opens maximised.
 */
#include "frame/core/Fenstergroesse.h"

#include <cmath>

Fenstergroesse FenstergroesseErmitteln(int dpi, QSize design, QSize verfuegbar, QMargins rahmen)
{
    Fenstergroesse ergebnis{design, false, design};
    if (dpi != 96) {
        const double faktor = dpi / 96.0;
        // Adding 0.5 before truncating rounds to the nearest pixel: 120 dpi gives 1000 x 750.
        ergebnis.Groesse = QSize(int(std::trunc(faktor * 800 + 0.5)), int(std::trunc(faktor * 600 + 0.5)));
    } else if (design.width() <= 900) {
        ergebnis.Groesse = QSize(800, 600);
    }
    const QSize platz = verfuegbar.shrunkBy(rahmen);
    ergebnis.Maximiert = ergebnis.Groesse.width() >= verfuegbar.width() || ergebnis.Groesse.width() > platz.width()
                         || ergebnis.Groesse.height() > platz.height();
    // 800 x 600 with 565 rows left inside the frame gives 800 x 565.
    ergebnis.Normalgroesse = ergebnis.Maximiert ? ergebnis.Groesse.boundedTo(platz) : ergebnis.Groesse;
    return ergebnis;
}
