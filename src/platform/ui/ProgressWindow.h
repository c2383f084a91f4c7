#pragma once

#include <QWidget>

class QProgressBar;

namespace ui {

// The window "Fortschritt" of a long step: one progress bar, no border, on top of the program's windows,
// centred on the main window. The caller shows it, sets the percentage as the work goes on and frees it.
class ProgressWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    // Sets the bar (0 to 100) and paints it at once, for callers that work in the main thread.
    void setPercent(int percent);

    QProgressBar* ProgressBar;
};

} // namespace ui
