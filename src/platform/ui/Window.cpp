#include "platform/ui/Window.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QToolBar>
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

ToolBarFitting::ToolBarFitting(QWidget& window) : QObject(&window), m_window(window)
{
    window.installEventFilter(this);
    for (QToolBar* toolBar : window.findChildren<QToolBar*>())
        toolBar->installEventFilter(this);
}

bool ToolBarFitting::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window) {
        // A toolbar added later: once it is polished (when it is added it is not yet built).
        if (event->type() == QEvent::ChildPolished) {
            if (auto* toolBar = qobject_cast<QToolBar*>(static_cast<QChildEvent*>(event)->child()))
                toolBar->installEventFilter(this);
        } else if (event->type() == QEvent::Resize) {
            for (QToolBar* toolBar : m_window.findChildren<QToolBar*>()) {
                if (toolBar->isVisible())
                    fit(*toolBar);
            }
        }
    } else if (auto* toolBar = qobject_cast<QToolBar*>(watched)) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::ActionAdded:
        case QEvent::ActionChanged:
        case QEvent::ActionRemoved:
            if (toolBar->isVisible())
                fit(*toolBar);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ToolBarFitting::fit(QToolBar& toolBar)
{
    // Each button and box of the bar gets the font (a style sheet on the buttons keeps them from the
    // toolbar's), and a minimum width of its own shrinks with it.
    static const char* const ownMinimum = "ToolBarFittingMinimumWidth";
    QList<QWidget*> parts;
    for (QAction* action : toolBar.actions()) {
        if (QWidget* part = toolBar.widgetForAction(action); part && !action->isSeparator())
            parts << part;
    }
    for (QWidget* part : std::as_const(parts)) {
        if (!part->property(ownMinimum).isValid())
            part->setProperty(ownMinimum, part->minimumWidth());
    }
    const QFont normal = m_window.font();
    const auto setSize = [&](qreal size) {
        QFont font = normal;
        font.setPointSizeF(size);
        for (QWidget* part : std::as_const(parts)) {
            part->setFont(font);
            part->setMinimumWidth(qRound(part->property(ownMinimum).toInt() * size / normal.pointSizeF()));
        }
    };
    qreal size = normal.pointSizeF();
    setSize(size);
    while (toolBar.sizeHint().width() > m_window.width() && size - 0.5 >= normal.pointSizeF() * 0.75) {
        size -= 0.5;
        setSize(size);
    }
}

void sizedByShownPage(QStackedWidget& pages)
{
    const auto sizes = [&pages] {
        for (int i = 0; i < pages.count(); ++i) {
            const QSizePolicy::Policy policy =
                i == pages.currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
            pages.widget(i)->setSizePolicy(policy, policy);
        }
    };
    sizes();
    QObject::connect(&pages, &QStackedWidget::currentChanged, &pages, sizes);
}

QMargins frameMargins(const QWidget& window)
{
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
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
