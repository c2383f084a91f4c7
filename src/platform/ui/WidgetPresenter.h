#pragma once

#include "platform/core/Presenter.h"

namespace ui {

// Shows real windows: message boxes owned by the application's active window, dialogs with exec(), files
// through the desktop.
class WidgetPresenter final : public Presenter
{
public:
    Button message(const Message& message) override;
    int exec(QDialog& dialog) override;
    // Runs the desktop's opener xdg-open on the file, folder or address. Its failure is reported: at once when
    // it cannot be started (not installed), from the event loop when it ends with an error (it found no
    // program, or the program failed).
    void openExternally(const QUrl& target, std::function<void(const QString& reason)> failed) override;
};

} // namespace ui
