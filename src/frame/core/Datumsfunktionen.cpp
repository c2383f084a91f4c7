/*
 * Does month arithmetic, the week count and the conversion between dates and text, with no state
 * of its own. MonateAddieren moves year and month through JahrMonatAddieren and then limits the
 * day with TageImMonat. TextZuDatum uses the same month length to refuse numbers that make no real
 * date. The current year and month come from Clock.
 */
#include "frame/core/Datumsfunktionen.h"

#include "platform/core/Clock.h"

#include <algorithm>

int MonateDifferenz(int jahr, int monat, QDate datum)
{
    return (jahr * 12 + monat) - (datum.year() * 12 + datum.month());
}

int MonateZwischen(QDate datumA, QDate datumB)
{
    return MonateDifferenz(datumB.year(), datumB.month(), datumA);
}

int JahrMonatAddieren(int& jahr, int& monat, int monate)
{
    jahr += monate / 12;
    // With monat in 1..12 on entry m lies in -10..23, so a single correction by 12 is enough.
    // January 2026 less 14 months: jahr 2025, m = -2 + 1 = -1, then year 2024 and month 11.
    int m = monate % 12 + monat;
    if (m <= 0) {
        --jahr;
        m += 12;
    } else if (m > 12) {
        ++jahr;
        m -= 12;
    }
    monat = m;
    return monate / 12;
}

QDate MonateAddieren(QDate datum, int monate, bool monatsende)
{
    if (!datum.isValid())
        return {};
    int jahr = datum.year();
    int monat = datum.month();
    JahrMonatAddieren(jahr, monat, monate);
    const int letzterTag = TageImMonat(jahr, monat);
    // 31 January 2026 plus one month gives min(31, 28), so 28 February.
    return QDate(jahr, monat, monatsende ? letzterTag : std::min(datum.day(), letzterTag));
}

bool IstSchaltjahr(int jahr)
{
    return jahr % 4 == 0 && (jahr % 100 != 0 || jahr % 400 == 0);
}

int TageImMonat(int jahr, int monat)
{
    static constexpr std::array<int, 12> tage = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (monat < 1 || monat > 12)
        return 0;
    return monat == 2 && IstSchaltjahr(jahr) ? 29 : tage[monat - 1];
}

int AktuellesJahr()
{
    return Clock::heute().year();
}

int AktuellerMonat()
{
    return Clock::heute().month();
}

int Kalenderwoche(QDate datum)
{
    // In 2026 the year begins on a Thursday: wochentag is 5 and the offset 3, so Monday 5 January
    // gives (4 + 3) / 7 + 1 = 2.
    const QDate neujahr(datum.year(), 1, 1);
    const int wochentag = neujahr.dayOfWeek() % 7 + 1; // 1 = Sunday .. 7 = Saturday
    // Never below -3, so truncating towards zero puts the days before the first Monday into week 1.
    const qint64 tage = neujahr.daysTo(datum) + (wochentag + 1) % 7 - 3;
    return static_cast<int>(tage / 7) + 1;
}

std::optional<QDate> TextZuDatum(QStringView text)
{
    std::array<int, 3> zahl = {0, 0, 0}; // day, month, year
    std::size_t index = 0;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            zahl[index] = zahl[index] * 10 + (c.unicode() - u'0');
            if (zahl[index] > 9999) // no part of a date has more; stop before the number overflows
                return std::nullopt;
        } else if (index == 2) {
            break;
        } else {
            // Two separators in a row leave a part at 0: "5..2026" has month 0, for which
            // TageImMonat gives 0 and the day is refused.
            ++index;
        }
    }
    const auto [tag, monat, jahr] = zahl;
    if (jahr < 1 || jahr > 9999 || tag < 1 || tag > TageImMonat(jahr, monat))
        return std::nullopt;
    return QDate(jahr, monat, tag);
}

QString DatumAlsText(QDate datum)
{
    if (!datum.isValid())
        return {};
    return QString::asprintf("%4d-%2d-%2d", datum.year(), datum.month(), datum.day());
}
