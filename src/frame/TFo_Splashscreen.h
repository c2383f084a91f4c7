#pragma once

#include <QSplashScreen>

// The picture shown while the main program starts: borderless, centred on the screen, sized to its picture,
// and disabled, so that neither a click nor a key closes it. The start closes it once the main window shows.
class TFo_Splashscreen : public QSplashScreen
{
public:
    TFo_Splashscreen();

    // Shows the screen and paints it at once, before the slow part of the start.
    void Anzeigen();
    // Closes the screen once the window is on screen (at once without a window).
    void Schliessen(QWidget* hauptfenster);

    static constexpr int Breite = 300;
    static constexpr int Hoehe = 200;
};
