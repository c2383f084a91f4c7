/*
 * Decides between a fixed and a filling window, once at construction and again whenever the event
 * filter sees the visible window in its normal state change. m_fest tells which mode is in force:
 * true means pinned by setFixedSize(), false means free to resize. ermitteln() works the decision
 * out afresh from the current screen, so a window moved to another screen is judged by that one.
 */
#include "frame/FenstergroesseHalten.h"

#include "platform/ui/Window.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

// The window becomes the parent, so this object is freed together with it.
FenstergroesseHalten::FenstergroesseHalten(QWidget& fenster, QSize design)
    : QObject(&fenster), m_fenster(fenster), m_design(design)
{
    const Fenstergroesse groesse = ermitteln();
    if (groesse.Maximiert) {
        m_fenster.setWindowFlag(Qt::WindowMaximizeButtonHint);
        // Set before the maximised state, so that it is the size the window returns to when
        // restored.
        m_fenster.resize(groesse.Normalgroesse);
        m_fenster.setWindowState(Qt::WindowMaximized);
    } else {
        m_fenster.setFixedSize(groesse.Groesse);
        m_fest = true;
    }
    m_fenster.installEventFilter(this);
}

Fenstergroesse FenstergroesseHalten::ermitteln() const
{
    const QScreen* bildschirm = m_fenster.screen();
    return FenstergroesseErmitteln(int(bildschirm->logicalDotsPerInch()), m_design,
                                   bildschirm->availableGeometry().size(), ui::frameMargins(m_fenster));
}

void FenstergroesseHalten::normalSetzen()
{
    const Fenstergroesse groesse = ermitteln();
    if (!groesse.Maximiert) {
        m_fenster.setFixedSize(groesse.Groesse);
        m_fest = true;
        return;
    }
    // No more than the area holds, placed within it.
    m_fest = false;
    // setFixedSize() pinned both limits; unless they are lifted first, resize() would be held to
    // the old size.
    m_fenster.setMinimumSize(0, 0);
    m_fenster.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_fenster.resize(groesse.Normalgroesse);
    m_fenster.move(ui::keptWithin(m_fenster.screen()->availableGeometry(), m_fenster.frameGeometry()));
}

void FenstergroesseHalten::fuellen()
{
    m_fest = false;
    m_fenster.setMinimumSize(0, 0);
    m_fenster.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Changing a window flag hides a shown window, so showMaximized() has to follow.
    m_fenster.setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_fenster.showMaximized();
}

bool FenstergroesseHalten::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_fenster || !m_fenster.isVisible()
        || (m_fenster.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    // The guard above has let only the normal state through, so the window has just been restored.
    case QEvent::WindowStateChange:
        normalSetzen();
        break;
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
        if (m_fest) {
            // The frame is known once the window is framed: a fixed window that sticks out fills the area.
            if (ermitteln().Maximiert) {
                // Cleared at once, so that further events do not queue a second fuellen(). The
                // call itself waits for the event loop, because it hides and shows the window
                // whose event is still being delivered.
                m_fest = false;
                QTimer::singleShot(0, this, [this] { fuellen(); });
            }
            break;
        }
        if (event->type() == QEvent::Resize) {
            // Restored to a size the area does not hold (the size it had before it filled the area).
            const QSize aussen = m_fenster.frameGeometry().size();
            const QSize frei = m_fenster.screen()->availableGeometry().size();
            // One side too large is enough: 1290 x 900 outside on a free area of 1280 x 984 is set
            // anew.
            if (aussen.width() > frei.width() || aussen.height() > frei.height())
                normalSetzen();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
