#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <algorithm>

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

QPoint keptWithin(const QRect& area, const QRect& window)
{
    return {std::clamp(window.left(), area.left(), std::max(area.left(), area.right() + 1 - window.width())),
            std::clamp(window.top(), area.top(), std::max(area.top(), area.bottom() + 1 - window.height()))};
}

void centreOnMainWindow(QWidget& window)
{
    if (!theMainWindow || theMainWindow == &window) {
        centreOnScreen(window);
        return;
    }
    // Within the screen's free area all the same, where the window is larger than the main window.
    const QSize size = window.frameGeometry().size();
    window.move(keptWithin(screenArea(window), QRect(centredIn(theMainWindow->frameGeometry(), size), size)));
}

void centreOnScreen(QWidget& window)
{
    window.move(centredIn(screenArea(window), window.frameGeometry().size()));
}

void layOutHidden(QWidget& widget)
{
    QList<QWidget*> inner = widget.findChildren<QWidget*>();
    std::reverse(inner.begin(), inner.end());
    inner.append(&widget);
    for (QWidget* w : std::as_const(inner)) {
        if (QLayout* layout = w->layout()) {
            layout->invalidate();
            layout->activate();
        }
    }
}

void fitToolBar(QToolBar& toolBar, int width)
{
    // A style sheet on the buttons keeps them from taking the toolbar's font: each gets it.
    const auto setFont = [&toolBar](const QFont& font) {
        for (QToolButton* button : toolBar.findChildren<QToolButton*>())
            button->setFont(font);
    };
    QFont font = toolBar.window()->font();
    setFont(font);
    const qreal smallest = font.pointSizeF() * 0.75;
    while (toolBar.sizeHint().width() > width && font.pointSizeF() - 0.5 >= smallest) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        setFont(font);
    }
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
