#pragma once

#include <QSize>

class QWidget;

namespace ui {

// Keeps every window the program shows within the area its screen leaves free: dialogs, message windows and
// windows of their own (a main window sizes itself). A window larger than that area takes the area; where its
// controls need more room than the area gives, they scroll in it while its buttons stay in view below them. It
// watches the windows as long as they are shown: one that grows later, or whose frame the window manager draws
// later, is fitted again. Installed once for the application (setupApplication does it).
void fitWindowsToScreen();

// The room a window has on its screen: the free area less the window's frame (as the window manager draws it,
// or, before it has, as it frames the program's other windows).
QSize roomOnScreen(const QWidget& window);

} // namespace ui
