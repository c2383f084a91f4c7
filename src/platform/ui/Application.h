#pragma once

class QApplication;

namespace ui {

// Sets up a program of the suite the same on every machine: German (Germany) as the default
// locale whatever the machine's, Qt's own dialog texts in German, and Liberation Sans; keeps every window within
// its screen (fitWindowsToScreen); installs the presenter that shows real windows.
void setupApplication(QApplication& app);
// The suite's font, Liberation Sans at the platform's size, for every window of the application.
void setupFont();

} // namespace ui
