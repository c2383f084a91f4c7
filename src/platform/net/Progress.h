#pragma once

#include <QtGlobal>

#include <functional>

namespace net {

// Bytes moved so far; a total is 0 while it is not known.
struct Progress
{
    qint64 received = 0;
    qint64 receiveTotal = 0;
    qint64 sent = 0;
    qint64 sendTotal = 0;
};

// Called on the thread that asked for the transfer, at least every 50 ms while it runs; keep it short.
using ProgressCallback = std::function<void(const Progress&)>;

} // namespace net
