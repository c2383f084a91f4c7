#pragma once

class QAbstractButton;
class QFocusEvent;
class QString;
class QWidget;

namespace ui {

// Whether the focus left an editor for another widget of its window, as by Tab, a click or a shortcut; not when a
// popup, a menu or another window took it (the editor keeps its place in its window then).
bool focusMovedOn(const QFocusEvent& event);

// Whether the editor's window, once shown, is being hidden: what the editor still holds goes with it.
bool windowClosing(const QWidget& editor);

// An editor that refused what was typed into it keeps the text and takes the focus back, with the text selected:
// the user puts it right or types it over. When its page was just left, the page comes back first.
void takeFocusBack(QWidget& editor);

// Refuses what was typed into the editor: the error message, then the focus back as above.
void refuseInput(QWidget& editor, const QString& message);

// A dialog's cancel button: a click on it does not take the focus first, so that leaving an editor that holds
// a refused entry does not stop the user from cancelling.
void makeCancelButton(QAbstractButton& button);

// Shows the page of a tab or stacked widget that holds the widget.
void bringIntoView(QWidget& widget);

} // namespace ui
