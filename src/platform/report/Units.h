#pragma once

#include <QPaintDevice>

namespace report {

// Templates and draw commands measure in millimetres; devices in dots.
constexpr double kMmPerInch = 25.4;

inline double dotsPerMm(const QPaintDevice& device)
{
    return device.logicalDpiX() / kMmPerInch;
}

} // namespace report
