#include "platform/ui/Help.h"

namespace ui {

namespace {
HelpHandler& handler()
{
    static HelpHandler h;
    return h;
}
} // namespace

void setHelpHandler(HelpHandler h)
{
    handler() = std::move(h);
}

void showHelp(int context)
{
    if (handler())
        handler()(context);
}

} // namespace ui
