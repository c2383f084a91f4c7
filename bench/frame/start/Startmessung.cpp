// Linked into a program of the start benchmark: once its main window has painted, the program writes
// "bereit" to stdout at the next moment its event loop has nothing to do, and ends.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QThread>

#include <cstdio>

namespace {

class Startmessung : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (!m_gemalt && ereignis->type() == QEvent::Paint && objekt->isWidgetType()) {
            QWidget* fenster = static_cast<QWidget*>(objekt)->window();
            if (qobject_cast<QMainWindow*>(fenster) && fenster->isVisible()) {
                m_gemalt = true;
                connect(QAbstractEventDispatcher::instance(QThread::currentThread()),
                        &QAbstractEventDispatcher::aboutToBlock, this, &Startmessung::bereit);
            }
        }
        return false;
    }

private:
    void bereit()
    {
        disconnect(QAbstractEventDispatcher::instance(QThread::currentThread()), nullptr, this, nullptr);
        std::fputs("bereit\n", stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    bool m_gemalt = false;
};

void installieren()
{
    qApp->installEventFilter(new Startmessung(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installieren)
