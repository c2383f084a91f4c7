// The help window on the main program's contents page.
#include "screens/Gallery.h"

#include "platform/help/HelpBook.h"
#include "platform/help/HelpWindow.h"

#include <stdexcept>

namespace {

const gallery::Shot hilfe("Tarvex2", "HelpWindow", [](gallery::Studio& studio) {
    help::HelpWindow* fenster = help::showContext(help::HelpBook(QStringLiteral(TARVEX_INSTALL_DIR "/help")), 0);
    if (!fenster)
        throw std::runtime_error("the help has no contents page");
    studio.save(*fenster);
    fenster->close();
});

} // namespace
