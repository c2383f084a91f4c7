#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace ui {

namespace {
QPointer<QWidget> theMainWindow;

QRect screenArea(const QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect whole = screen->geometry();
    const QRect work = screen->availableGeometry();
    return {whole.left(), work.top(), whole.width(), work.height()};
}
} // namespace

void setMainWindow(QWidget* window)
{
    theMainWindow = window;
}

QWidget* mainWindow()
{
    return theMainWindow;
}

QPoint centredIn(const QRect& area, const QSize& size)
{
    return {area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2};
}

void centreOnMainWindow(QWidget& window)
{
    if (!theMainWindow || theMainWindow == &window) {
        centreOnScreen(window);
        return;
    }
    window.move(centredIn(theMainWindow->frameGeometry(), window.frameGeometry().size()));
}

void centreOnScreen(QWidget& window)
{
    window.move(centredIn(screenArea(window), window.frameGeometry().size()));
}

void showAndPaint(QWidget& window)
{
    window.show();
    window.raise();
    // Wait (briefly) until the window system has exposed the window, without taking user input.
    const QDeadlineTimer deadline(1000);
    while (window.windowHandle() && !window.windowHandle()->isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    window.repaint();
}

} // namespace ui
