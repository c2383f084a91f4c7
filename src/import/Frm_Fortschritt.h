#pragma once

#include <QWidget>

class QProgressBar;

namespace im {

// The progress form while many import records are deleted: a borderless bar on top of the main window.
class TFo_Fortschritt : public QWidget
{
    Q_OBJECT

public:
    explicit TFo_Fortschritt(QWidget* parent = nullptr);

    // Shows the bar from 0 to Maximum, centred on the main window.
    void Beginnen(int Maximum);
    // One step further, painted at once.
    void Schritt();

    QProgressBar* ProgressBar;
};

} // namespace im
