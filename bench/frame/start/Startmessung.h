#pragma once

#include <functional>

// Linked into a program of the start benchmark: once its main window has painted and `fertig` (when given)
// holds, the program writes "bereit", the CPU time it has used in milliseconds and the longest time its event
// loop did not come round after the window first painted (a 5 ms timer's longest gap between two ticks, in
// milliseconds: how long the window could not react) to stdout at the next moment its event loop has nothing
// to do, and ends. `fertig` is asked at every such moment from the start.
void StartmessungEinrichten(std::function<bool()> fertig = {});
