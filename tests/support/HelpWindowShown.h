#pragma once

#include "platform/help/HelpWindow.h"

#include <QApplication>

// The program's help window while it is open, and the file name of the page it shows (empty when closed).
inline help::HelpWindow* openHelpWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* hilfe = dynamic_cast<help::HelpWindow*>(w); hilfe && hilfe->isVisible())
            return hilfe;
    }
    return nullptr;
}

inline QString shownHelpPage()
{
    help::HelpWindow* w = openHelpWindow();
    return w ? w->browser()->source().fileName() : QString();
}
