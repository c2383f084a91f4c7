#pragma once

#include "frame/core/Clock.h"

#include <QDateTime>

// Fixes "today" for one test.
class FesterTag
{
public:
    explicit FesterTag(QDate tag) { Clock::setzeFest(QDateTime(tag, QTime(12, 0))); }
    ~FesterTag() { Clock::zuruecksetzen(); }
    FesterTag(const FesterTag&) = delete;
    FesterTag& operator=(const FesterTag&) = delete;
};
