#include "platform/core/Clock.h"

#include <mutex>
#include <optional>

namespace {

std::mutex& sperre()
{
    static std::mutex m;
    return m;
}

std::optional<QDateTime>& festerZeitpunkt()
{
    static std::optional<QDateTime> zeitpunkt;
    return zeitpunkt;
}

} // namespace

QDate Clock::heute()
{
    return jetzt().date();
}

QDateTime Clock::jetzt()
{
    const std::lock_guard lock(sperre());
    // The system's time only when none is fixed: reading it looks up the time zone.
    if (festerZeitpunkt())
        return *festerZeitpunkt();
    return QDateTime::currentDateTime();
}

void Clock::setzeFest(const QDateTime& zeitpunkt)
{
    const std::lock_guard lock(sperre());
    festerZeitpunkt() = zeitpunkt;
}

void Clock::zuruecksetzen()
{
    const std::lock_guard lock(sperre());
    festerZeitpunkt().reset();
}
