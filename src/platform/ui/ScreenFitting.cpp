#include "platform/ui/ScreenFitting.h"

#include "platform/ui/Window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>

#include <functional>

namespace ui {

namespace {

// The frame margins the window had when it was last fitted: a window framed since then is fitted again.
constexpr const char* fittedFrame = "ScreenFittingFrame";
constexpr const char* fittingQueued = "ScreenFittingQueued";

QMargins expectedFrame(const QWidget& window)
{
    const QMargins frame = frameMargins(window);
    if (!frame.isNull() || window.windowFlags().testFlag(Qt::FramelessWindowHint))
        return frame;
    // Not framed yet: as the window manager frames the program's other windows.
    QList<QWidget*> others = QApplication::topLevelWidgets();
    others.prepend(mainWindow());
    for (const QWidget* other : std::as_const(others)) {
        if (other && other != &window && other->isVisible() && !frameMargins(*other).isNull())
            return frameMargins(*other);
    }
    return frame;
}

QRect freeArea(const QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

bool fitsIn(QSize size, QSize room)
{
    return size.width() <= room.width() && size.height() <= room.height();
}

// The windows fitted here: dialogs and windows of their own, not a main window, which sizes itself.
bool fitted(const QWidget& window)
{
    const Qt::WindowType type = window.windowType();
    return (type == Qt::Window || type == Qt::Dialog) && !qobject_cast<const QMainWindow*>(&window)
           && !(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

// The contents of a window too large for its screen, scrolling in it: as large as they want, at most as large as
// the room the window leaves them on its screen.
class ScrollingContents final : public QScrollArea
{
public:
    ScrollingContents(QWidget& window, const QWidget* footer) : QScrollArea(&window), m_window(window), m_footer(footer)
    {
        setObjectName(QStringLiteral("ScrollingContents"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
    }

    QSize sizeHint() const override
    {
        const QWidget* contents = widget();
        QSize wanted = contents->sizeHint().expandedTo(contents->minimumSize());
        QSize room = roomOnScreen(m_window);
        if (m_footer)
            room.rheight() -= m_footer->sizeHint().height();
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        if (wanted.height() > room.height())
            wanted.rwidth() += bar;
        if (wanted.width() > room.width())
            wanted.rheight() += bar;
        return wanted.boundedTo(room);
    }

private:
    QWidget& m_window;
    const QWidget* m_footer;
};

// Whether the layout item holds the window's buttons: push buttons and nothing else a user works with.
bool holdsButtonsOnly(QLayoutItem& item)
{
    QList<QWidget*> widgets;
    const std::function<void(QLayoutItem&)> collect = [&](QLayoutItem& i) {
        if (QWidget* w = i.widget()) {
            widgets << w << w->findChildren<QWidget*>();
        } else if (QLayout* layout = i.layout()) {
            for (int n = 0; n < layout->count(); ++n)
                collect(*layout->itemAt(n));
        }
    };
    collect(item);
    bool button = false;
    for (const QWidget* w : std::as_const(widgets)) {
        if (qobject_cast<const QPushButton*>(w))
            button = true;
        else if (w->focusPolicy() != Qt::NoFocus)
            return false;
    }
    return button;
}

// Puts the window's contents into a scroll area; the row of buttons at its bottom, where it has one, stays in
// view below that area.
void scrollContents(QWidget& window)
{
    QLayout* layout = window.layout();
    const QMargins margins = layout->contentsMargins();
    QWidget* footer = nullptr;
    auto* box = qobject_cast<QBoxLayout*>(layout);
    if (box && box->direction() == QBoxLayout::TopToBottom && box->count() > 1
        && holdsButtonsOnly(*box->itemAt(box->count() - 1))) {
        QLayoutItem* buttons = box->takeAt(box->count() - 1);
        footer = new QWidget(&window);
        auto* footerLayout = new QVBoxLayout(footer);
        footerLayout->setContentsMargins(margins.left(), std::max(box->spacing(), 0), margins.right(), margins.bottom());
        if (QWidget* widget = buttons->widget()) {
            footerLayout->addWidget(widget, 0, buttons->alignment());
            delete buttons;
        } else if (QLayout* row = buttons->layout()) {
            footerLayout->addLayout(row);
        } else {
            footerLayout->addItem(buttons);
        }
        layout->setContentsMargins(margins.left(), margins.top(), margins.right(), 0);
    }
    const QLayout::SizeConstraint constraint = layout->sizeConstraint();
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("Contents"));
    contents->setLayout(layout);
    auto* area = new ScrollingContents(window, footer);
    area->setWidget(contents);

    // The window's own limits were those of its contents.
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto* frame = new QVBoxLayout(&window);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->setSizeConstraint(constraint);
    frame->addWidget(area, 1);
    area->show();
    if (footer) {
        frame->addWidget(footer);
        footer->show();
    }
    frame->activate();
}

// What the window needs at least.
QSize needed(QWidget& window, QSize room)
{
    QSize size = window.minimumSize();
    if (QLayout* layout = window.layout()) {
        layout->activate();
        size = size.expandedTo(layout->totalMinimumSize());
        if (layout->hasHeightForWidth()) {
            const int width = std::min(std::max(window.width(), size.width()), room.width());
            size.setHeight(std::max(size.height(), layout->totalMinimumHeightForWidth(width)));
        }
    }
    return size;
}

void fit(QWidget& window)
{
    window.setProperty(fittingQueued, false);
    if (!window.isVisible() || !fitted(window))
        return;
    const QSize room = roomOnScreen(window);
    // A message box sizes itself (MessageBoxWindow keeps it within the room).
    if (!qobject_cast<QMessageBox*>(&window)) {
        const bool scrolling = window.findChild<ScrollingContents*>(QString(), Qt::FindDirectChildrenOnly);
        if (!scrolling && window.layout() && !fitsIn(needed(window, room), room)) {
            scrollContents(window);
            window.resize(window.sizeHint().boundedTo(room));
        } else if (!fitsIn(window.size(), room)) {
            window.setMinimumSize(window.minimumSize().boundedTo(room));
            window.resize(window.size().boundedTo(room));
        }
    }
    const QMargins frame = expectedFrame(window);
    window.setProperty(fittedFrame, QVariant::fromValue(frameMargins(window)));
    const QRect outer(window.frameGeometry().topLeft(), window.size().grownBy(frame));
    const QPoint within = keptWithin(freeArea(window), outer);
    if (within != outer.topLeft())
        window.move(within);
}

void queueFit(QWidget& window)
{
    if (window.property(fittingQueued).toBool())
        return;
    window.setProperty(fittingQueued, true);
    QTimer::singleShot(0, &window, [w = QPointer<QWidget>(&window)] {
        if (w)
            fit(*w);
    });
}

class ScreenFitting final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Resize && type != QEvent::Move) || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || !window->isVisible() || !fitted(*window))
            return false;
        switch (type) {
        case QEvent::Show:
            // Fitted as it shows, and again once what it does as it shows is done.
            fit(*window);
            queueFit(*window);
            break;
        case QEvent::Resize:
            // Grown larger than the room, or beyond the free area (a window larger than the room is beyond it).
            if (!freeArea(*window).contains(
                    QRect(window->frameGeometry().topLeft(), window->size().grownBy(expectedFrame(*window)))))
                queueFit(*window);
            break;
        default:
            // Framed by the window manager since it was fitted.
            if (window->property(fittedFrame).value<QMargins>() != frameMargins(*window))
                queueFit(*window);
            break;
        }
        return false;
    }
};

} // namespace

void fitWindowsToScreen()
{
    static QPointer<ScreenFitting> fitting;
    if (fitting)
        return;
    fitting = new ScreenFitting(qApp);
    qApp->installEventFilter(fitting);
}

QSize roomOnScreen(const QWidget& window)
{
    return freeArea(window).size().shrunkBy(expectedFrame(window));
}

} // namespace ui
