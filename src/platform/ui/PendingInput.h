#pragma once

class QWidget;

namespace ui {

// Writes what the focused data-aware editor still holds into its field, for operations that store a record
// without posting it; errors are shown and the field's value comes back into the editor. False when the
// value was refused; true as well when the widget is no data-aware editor.
bool writePendingInput(QWidget* focused);

} // namespace ui
