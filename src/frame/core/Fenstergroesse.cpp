#include "frame/core/Fenstergroesse.h"

#include <cmath>

Fenstergroesse FenstergroesseErmitteln(int dpi, QSize design, int bildschirmBreite)
{
    Fenstergroesse ergebnis{design};
    if (dpi != 96) {
        const double faktor = dpi / 96.0;
        ergebnis.Groesse = QSize(int(std::trunc(faktor * 800 + 0.5)), int(std::trunc(faktor * 600 + 0.5)));
    } else if (design.width() <= 900) {
        ergebnis.Groesse = QSize(800, 600);
    }
    ergebnis.Maximiert = ergebnis.Groesse.width() >= bildschirmBreite;
    return ergebnis;
}
