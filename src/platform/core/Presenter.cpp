#include "platform/ui/Presenter.h"

#include "platform/ui/WidgetPresenter.h"

namespace ui {

namespace {
Presenter* installed = nullptr;
}

Presenter& Presenter::current()
{
    static WidgetPresenter widgets;
    return installed ? *installed : widgets;
}

void Presenter::setCurrent(Presenter* presenter)
{
    installed = presenter;
}

} // namespace ui
