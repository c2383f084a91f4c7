#pragma once

#include "frame/core/Fenstergroesse.h"

#include <QObject>

class QWidget;

// Holds a main window at its size (FenstergroesseErmitteln) on the area its screen leaves free: where it has
// room, the window has its own size and keeps it; where it has none (too narrow, or too low beside a taskbar),
// it fills the area, and shown normal it keeps within the area and can be maximised again. Once the window
// manager has framed the window, its frame counts: a window that then sticks out fills the area.
class FenstergroesseHalten : public QObject
{
public:
    FenstergroesseHalten(QWidget& fenster, QSize design);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Fenstergroesse ermitteln() const;
    void normalSetzen();
    void fuellen();

    QWidget& m_fenster;
    const QSize m_design;
    bool m_fest = false;
};
