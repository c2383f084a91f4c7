#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace ui {

// The program's main window, on which dialogs and message windows centre; nullptr when there is none.
void setMainWindow(QWidget* window);
QWidget* mainWindow();

// Top left corner that centres a window of the given size in the area (halves rounded towards zero).
QPoint centredIn(const QRect& area, const QSize& size);

// Centres the window on the main window, or on the screen when there is no main window.
void centreOnMainWindow(QWidget& window);
// Centres the window on the screen: its width and the height of its work area.
void centreOnScreen(QWidget& window);

// Shows the window and paints it at once, for callers that go on working in the main thread.
void showAndPaint(QWidget& window);

} // namespace ui
