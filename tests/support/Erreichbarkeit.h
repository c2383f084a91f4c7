#pragma once

#include <QStringList>

class QWidget;

// What a user reaches with the mouse: every shown control in the window (button, check box, editor, list,
// tab) lies in view or can be brought into view with a scroll bar that is shown, and no part of the window
// cuts it off. Answers one line per control that cannot be reached; none when all can.
QStringList UnerreichbareBedienelemente(const QWidget& fenster);

// The window with its frame within the area the desktop leaves on its screen, and no larger at least than that
// area (give or take a pixel of rounding where Qt scales): empty, or what sticks out.
QString FensterRagtHeraus(const QWidget& fenster);
