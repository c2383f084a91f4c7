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
    void openFile(const QString& path) override;
};

} // namespace ui
