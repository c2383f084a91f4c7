/*
 * Gathers kinds in m_tag until the timer fires, or runs them at once through sofort; both ways end
 * in Timer1Timer.
 */
#include "records/core/Bestandszeitgeber.h"

#include <QTimer>

Bestandszeitgeber::Bestandszeitgeber(QTimer& timer, std::function<void(int arten)> anzeigen)
    : m_timer(timer), m_anzeigen(std::move(anzeigen))
{
    m_timer.setInterval(Intervall);
    m_timer.setSingleShot(true);
    m_verbindung = QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { Timer1Timer(); });
}

Bestandszeitgeber::~Bestandszeitgeber()
{
    // The slot captures `this`, while the timer belongs to the screen and can outlive this object.
    QObject::disconnect(m_verbindung);
    m_timer.stop();
}

void Bestandszeitgeber::vormerken(int arten)
{
    m_tag |= arten;
    m_timer.start();
}

void Bestandszeitgeber::Timer1Timer()
{
    m_timer.stop();
    // Copied and cleared first, so kinds noted during the callback are kept for the next run.
    const int arten = m_tag;
    m_tag = 0;
    m_anzeigen(arten);
}

void Bestandszeitgeber::sofort(int arten)
{
    m_tag = arten;
    Timer1Timer();
}
