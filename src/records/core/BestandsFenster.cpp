/*
 * Computes the four consecutive years a stock view shows and moves them a year at a time. The two
 * factories set the start from today's date and an optional limit on one side; zurueck() and vor()
 * check that limit themselves and leave the window unchanged once it is reached.
 */
#include "records/core/BestandsFenster.h"

#include "platform/core/Clock.h"
#include "records/core/PlakettenArten.h"

#include <algorithm>

namespace {
constexpr int LetzterPlakettenStart = 2008;
}

BestandsFenster::BestandsFenster(int start, std::optional<int> kleinster, std::optional<int> groesster)
    : m_start(start), m_kleinsterStart(kleinster), m_groessterStart(groesster)
{
}

BestandsFenster BestandsFenster::Plaketten()
{
    const int aktuellesJahr = Clock::heute().year();
    // In 2009 both branches give 2008; in 2007 the window starts at 2006 and can still move
    // forward twice.
    const int start = aktuellesJahr > 2009 ? LetzterPlakettenStart : aktuellesJahr - 1;
    return {start, std::nullopt, LetzterPlakettenStart};
}

BestandsFenster BestandsFenster::Siegel()
{
    const int aktuellesJahr = Clock::heute().year();
    return {std::max(aktuellesJahr - 1, ErstesSiegeljahr), ErstesSiegeljahr, std::nullopt};
}

std::array<int, BestandsFenster::Jahre> BestandsFenster::jahre() const
{
    return {m_start, m_start + 1, m_start + 2, m_start + 3};
}

std::array<std::optional<int>, BestandsFenster::Jahre> BestandsFenster::bilder() const
{
    std::array<std::optional<int>, Jahre> bilder{};
    // The array starts out with empty entries, so a start of 0 shows no picture, even for the
    // years 1 to 3.
    if (m_start == 0)
        return bilder;
    const auto j = jahre();
    for (int i = 0; i < Jahre; ++i)
        bilder[i] = PlakettenBildNummer(j[i]);
    return bilder;
}

void BestandsFenster::zurueck()
{
    if (kannZurueck())
        --m_start;
}

void BestandsFenster::vor()
{
    if (kannVor())
        ++m_start;
}
