#include "frame/core/Datumsfunktionen.h"
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

namespace {

QDate d(int jahr, int monat, int tag)
{
    return QDate(jahr, monat, tag);
}

TEST(Datumsfunktionen, MonateDifferenzUndZwischen)
{
    EXPECT_EQ(MonateDifferenz(2026, 1, d(2025, 12, 15)), 1);
    EXPECT_EQ(MonateDifferenz(2025, 12, d(2026, 1, 15)), -1);
    EXPECT_EQ(MonateDifferenz(2026, 3, d(2026, 3, 31)), 0);
    EXPECT_EQ(MonateZwischen(d(2025, 11, 30), d(2027, 2, 1)), 15);
    EXPECT_EQ(MonateZwischen(d(2027, 2, 1), d(2025, 11, 30)), -15);
}

TEST(Datumsfunktionen, JahrMonatAddieren)
{
    const struct
    {
        int jahr, monat, monate;
        int neuesJahr, neuerMonat, antwort;
    } faelle[] = {
        {2026, 1, -1, 2025, 12, 0},
        {2026, 11, 14, 2028, 1, 1},
        {2026, 12, 1, 2027, 1, 0},
        {2026, 1, -12, 2025, 1, -1},
        {2026, 1, -13, 2024, 12, -1},
        {2026, 6, 0, 2026, 6, 0},
        {2026, 1, 24, 2028, 1, 2},
    };
    for (const auto& f : faelle) {
        int jahr = f.jahr;
        int monat = f.monat;
        EXPECT_EQ(JahrMonatAddieren(jahr, monat, f.monate), f.antwort) << f.jahr << "/" << f.monat << "+" << f.monate;
        EXPECT_EQ(jahr, f.neuesJahr) << f.jahr << "/" << f.monat << "+" << f.monate;
        EXPECT_EQ(monat, f.neuerMonat) << f.jahr << "/" << f.monat << "+" << f.monate;
    }
}

TEST(Datumsfunktionen, MonateAddieren)
{
    const struct
    {
        QDate datum;
        int monate;
        bool monatsende;
        QDate ergebnis;
    } faelle[] = {
        {d(2026, 1, 31), 1, false, d(2026, 2, 28)},
        {d(2026, 1, 31), 1, true, d(2026, 2, 28)},
        {d(2024, 1, 15), 1, true, d(2024, 2, 29)},
        {d(2024, 1, 15), 1, false, d(2024, 2, 15)},
        {d(2026, 3, 31), -1, false, d(2026, 2, 28)},
        {d(2025, 12, 10), 2, false, d(2026, 2, 10)},
        {d(2026, 5, 1), -24, true, d(2024, 5, 31)},
        {QDate(), 1, false, QDate()},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(MonateAddieren(f.datum, f.monate, f.monatsende), f.ergebnis) << f.datum.toString(Qt::ISODate).toStdString();
}

TEST(Datumsfunktionen, TageImMonatUndSchaltjahr)
{
    const struct
    {
        int jahr, monat, tage;
    } faelle[] = {
        {1900, 2, 28}, {2000, 2, 29}, {2024, 2, 29}, {2026, 2, 28}, {2026, 1, 31}, {2026, 4, 30},
        {2026, 12, 31}, {2026, 0, 0}, {2026, 13, 0},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(TageImMonat(f.jahr, f.monat), f.tage) << f.jahr << "/" << f.monat;
    EXPECT_FALSE(IstSchaltjahr(2100));
    EXPECT_TRUE(IstSchaltjahr(2400));
}

TEST(Datumsfunktionen, KalenderwocheIstDieEigeneZaehlung)
{
    const struct
    {
        QDate datum;
        int woche;
    } faelle[] = {
        {d(2027, 1, 1), 1},   // Friday; ISO says week 53
        {d(2027, 1, 4), 1},   // Monday; ISO says week 1, here still week 1
        {d(2027, 1, 10), 1},  // second Sunday
        {d(2027, 1, 11), 2},
        {d(2026, 1, 4), 1},   // Sunday
        {d(2026, 1, 5), 2},   // Monday
        {d(2023, 1, 1), 1},   // Sunday
        {d(2023, 1, 2), 1},
        {d(2023, 1, 9), 2},
        {d(2024, 1, 1), 1},   // Monday
        {d(2024, 1, 8), 2},
        {d(2024, 12, 31), 53},
        {d(2022, 1, 1), 1},   // Saturday
        {d(2022, 1, 10), 2},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Kalenderwoche(f.datum), f.woche) << f.datum.toString(Qt::ISODate).toStdString();
}

TEST(Datumsfunktionen, TextZuDatum)
{
    const struct
    {
        const char16_t* text;
        std::optional<QDate> datum;
    } faelle[] = {
        {u"5.3.2026", d(2026, 3, 5)},
        {u"05-03-2026", d(2026, 3, 5)},
        {u"05.03.2026 12:00", d(2026, 3, 5)},
        {u"5.3.26", d(26, 3, 5)},
        {u"29.02.2024", d(2024, 2, 29)},
        {u"31.12.9999", d(9999, 12, 31)},
        {u"31.02.2026", std::nullopt},
        {u"29.02.2026", std::nullopt},
        {u"5.13.2026", std::nullopt},
        {u"0.3.2026", std::nullopt},
        {u"5.3.0", std::nullopt},
        {u"1.1.10000", std::nullopt},
        {u"5..3.2026", std::nullopt},
        {u"", std::nullopt},
        {u"Datum", std::nullopt},
        {u"99999999999999999999.3.2026", std::nullopt},
        {u"5.3.99999999999999999999", std::nullopt},
        {u"5.3.\u0662\u0660\u0662\u0666", std::nullopt}, // Arabic-Indic digits are no digits here
    };
    for (const auto& f : faelle)
        EXPECT_EQ(TextZuDatum(f.text), f.datum) << QString::fromUtf16(f.text).toStdString();
}

TEST(Datumsfunktionen, DatumAlsText)
{
    EXPECT_EQ(DatumAlsText(d(2026, 3, 5)), "2026- 3- 5");
    EXPECT_EQ(DatumAlsText(d(2026, 12, 12)), "2026-12-12");
    EXPECT_EQ(DatumAlsText(d(826, 1, 10)), " 826- 1-10");
    EXPECT_TRUE(DatumAlsText(QDate()).isNull());
}

TEST(Datumsfunktionen, HeuteKommtVonDerUhr)
{
    Clock::setzeFest(QDateTime(d(2026, 3, 10), QTime(23, 59)));
    EXPECT_EQ(AktuellesJahr(), 2026);
    EXPECT_EQ(AktuellerMonat(), 3);
    EXPECT_EQ(Clock::heute(), d(2026, 3, 10));
    EXPECT_EQ(Clock::jetzt(), QDateTime(d(2026, 3, 10), QTime(23, 59)));
    Clock::zuruecksetzen();
    EXPECT_EQ(Clock::heute(), QDate::currentDate());
}

TEST(Datumsfunktionen, Monatsnamen)
{
    EXPECT_EQ(Monatsnamen[1], u"Januar");
    EXPECT_EQ(Monatsnamen[3], u"März");
    EXPECT_EQ(Monatsnamen[12], u"Dezember");
}

} // namespace
