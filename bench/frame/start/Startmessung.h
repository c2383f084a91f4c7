#pragma once

#include <functional>

// Linked into a program of the start benchmark: once its main window has painted and `fertig` (when given)
// holds, the program writes "bereit" and the CPU time it has used in milliseconds to stdout at the next
// moment its event loop has nothing to do, and ends. `fertig` is asked at every such moment from the start.
void StartmessungEinrichten(std::function<bool()> fertig = {});
