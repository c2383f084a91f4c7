#pragma once

#include <QDate>
#include <QDateTime>

// The one source of "today" and "now" for every rule that depends on the date. Tests fix it to a moment of
// their choice. Safe to use from any thread.
class Clock
{
public:
    static QDate heute();
    static QDateTime jetzt();

    static void setzeFest(const QDateTime& zeitpunkt);
    static void zuruecksetzen();
};
