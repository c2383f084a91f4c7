#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// German month names; index 1 is January, index 0 stays empty.
inline constexpr std::array<QStringView, 13> Monatsnamen = {
    u"", u"Januar", u"Februar", u"März", u"April", u"Mai", u"Juni",
    u"Juli", u"August", u"September", u"Oktober", u"November", u"Dezember",
};

// (jahr * 12 + monat) - (year of datum * 12 + month of datum).
int MonateDifferenz(int jahr, int monat, QDate datum);
// Month of datumB minus month of datumA.
int MonateZwischen(QDate datumA, QDate datumB);
// Adds monate (may be negative) to the pair, keeping monat in 1..12. Answers monate / 12 (towards zero).
int JahrMonatAddieren(int& jahr, int& monat, int monate);
// With monatsende the day becomes the last day of the new month; otherwise the day is kept, but not beyond
// the end of the new month.
QDate MonateAddieren(QDate datum, int monate, bool monatsende);
bool IstSchaltjahr(int jahr);
// 0 for a month outside 1..12.
int TageImMonat(int jahr, int monat);
int AktuellesJahr();
int AktuellerMonat();
// The program's own week count (not ISO 8601): weeks begin on Monday and week 1 holds 1 January; in a year
// that begins on Friday, Saturday or Sunday, week 1 runs on to the second Sunday.
int Kalenderwoche(QDate datum);
// Day, month and year as runs of digits separated by any other character; reading stops at the first
// non-digit after the year begins ("5.3.2026", "05-03-2026", "05.03.2026 12:00"). Empty when the numbers
// give no date of the years 1 to 9999.
std::optional<QDate> TextZuDatum(QStringView text);
// "%4d-%2d-%2d" of year, month and day; empty for an invalid date.
QString DatumAlsText(QDate datum);
