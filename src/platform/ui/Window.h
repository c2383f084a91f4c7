#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QStackedWidget;
class QToolBar;
class QWidget;

namespace ui {

// The program's main window, on which dialogs and message windows centre; nullptr when there is none.
void setMainWindow(QWidget* window);
QWidget* mainWindow();

// Top left corner that centres a window of the given size in the area (halves rounded towards zero).
QPoint centredIn(const QRect& area, const QSize& size);

// Top left corner of the window moved as little as needed to lie within the area (at its top left corner
// when it is larger).
QPoint keptWithin(const QRect& area, const QRect& window);
// Centres the window on the main window (keeping it within the screen's free area), or on the screen when
// there is no main window.
void centreOnMainWindow(QWidget& window);
// Centres the window on the screen: its width and the height of its work area.
void centreOnScreen(QWidget& window);

// Lays out a widget that is not shown (a page behind others) anew, inner layouts first: a hidden widget's
// layout otherwise waits until it is shown, and its size counts with what it held before.
void layOutHidden(QWidget& widget);
// Only the page a stack shows counts for its size, now and whenever it shows another: a short page does not keep
// the room of a tall one behind it.
void sizedByShownPage(QStackedWidget& pages);
// The frame the window manager draws round the window (none before it has framed it).
QMargins frameMargins(const QWidget& window);
// Keeps every button and box of a window's shown toolbars on them, none behind the overflow button: where a
// toolbar needs more than the window's width (a high density on a small screen), its buttons and boxes get a
// smaller font (and minimum width), down to three quarters of the window's font. Fits again when the window's
// width or a toolbar's buttons change.
class ToolBarFitting : public QObject
{
public:
    explicit ToolBarFitting(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit(QToolBar& toolBar);
    QWidget& m_window;
};
// Shows the window and paints it at once, for callers that go on working in the main thread.
void showAndPaint(QWidget& window);

} // namespace ui
