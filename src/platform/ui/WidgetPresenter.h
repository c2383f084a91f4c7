#pragma once

#include "platform/ui/Presenter.h"

namespace ui {

// Shows real windows: message boxes owned by the application's active window, dialogs with exec().
class WidgetPresenter final : public Presenter
{
public:
    Button message(const Message& message) override;
    int exec(QDialog& dialog) override;
};

} // namespace ui
