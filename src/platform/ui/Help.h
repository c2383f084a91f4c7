#pragma once

#include <functional>

namespace ui {

// Opens the program's help at a help context. The data module sets it once it exists; until then,
// and in the tools without help, asking for help does nothing.
using HelpHandler = std::function<void(int context)>;

void setHelpHandler(HelpHandler handler);
void showHelp(int context);

} // namespace ui
