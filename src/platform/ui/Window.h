#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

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
// Gives the buttons of the toolbar a smaller font, down to three quarters of the font of the toolbar's window,
// while the toolbar needs more than the width: every button stays on it, none goes behind the overflow button.
void fitToolBar(QToolBar& toolBar, int width);
// Shows the window and paints it at once, for callers that go on working in the main thread.
void showAndPaint(QWidget& window);

} // namespace ui
