/*
 * Installs an event filter on the application that waits for the first paint of a visible
 * QMainWindow and then lets a 5 ms timer keep the longest gap between its ticks. The filter also
 * connects a check to the event dispatcher's signal before blocking. Once painted and finished,
 * that check prints one line and quits.
 */
#include "Startmessung.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

class Startmessung : public QObject
{
public:
    Startmessung(std::function<bool()> fertig, QObject* parent) : QObject(parent), m_fertig(std::move(fertig))
    {
        m_takt.setTimerType(Qt::PreciseTimer);
        m_takt.setInterval(5);
        connect(&m_takt, &QTimer::timeout, this, [this] {
            m_laengstePause = std::max(m_laengstePause, double(m_seitTakt.nsecsElapsed()) / 1e6);
            m_seitTakt.start();
        });
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        // Tried at each event until the thread has a dispatcher, then connected once.
        if (!m_verbunden) {
            if (auto* verteiler = QAbstractEventDispatcher::instance(QThread::currentThread())) {
                m_verbunden = true;
                connect(verteiler, &QAbstractEventDispatcher::aboutToBlock, this, &Startmessung::ruhig);
            }
        }
        if (!m_gemalt && ereignis->type() == QEvent::Paint && objekt->isWidgetType()) {
            QWidget* fenster = static_cast<QWidget*>(objekt)->window();
            m_gemalt = qobject_cast<QMainWindow*>(fenster) && fenster->isVisible();
            if (m_gemalt) {
                m_seitTakt.start();
                m_takt.start();
            }
        }
        return false;
    }

private:
    void ruhig()
    {
        // Asked before the paint is tested, because the condition may have to watch work in
        // progress: the start page's accepts the end only after seeing the pass run.
        const bool fertig = !m_fertig || m_fertig();
        if (!m_gemalt || !fertig || m_gemeldet)
            return;
        m_gemeldet = true;
        timespec cpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        // Counts the gap still open: with 12 ms recorded and 20 ms since the last tick, it prints
        // 20.
        std::printf("bereit %.3f %.3f\n", double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) / 1e6,
                    std::max(m_laengstePause, double(m_seitTakt.nsecsElapsed()) / 1e6));
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    std::function<bool()> m_fertig;
    QTimer m_takt;
    QElapsedTimer m_seitTakt;
    double m_laengstePause = 0;
    bool m_verbunden = false;
    bool m_gemalt = false;
    bool m_gemeldet = false;
};

} // namespace

void StartmessungEinrichten(std::function<bool()> fertig)
{
    qApp->installEventFilter(new Startmessung(std::move(fertig), qApp));
}
