/*
 * Checks the two functions that bring testers' date texts into a fixed form. DateKonverter assigns
 * the groups of digits to day, month and year in the order of a format such as dmy, and throws
 * ImportFehler if they make no real date. AblaufdatumZerlegen returns month and year as six
 * digits, or an empty text for what it cannot read.
 */
#include "import/core/Ablaufdatum.h"
#include "import/core/DateKonverter.h"
#include "import/core/ImportFehler.h"

#include <gtest/gtest.h>

#include <vector>

TEST(DateKonverter, SplitsTheTextByTheTestersOrder)
{
    struct Fall
    {
        const char* eingabe;
        const char* format;
        bool tagErgaenzen;
        const char* tag;
        const char* monat;
        const char* jahr;
        const char* datumText;
    };
    // Words before the date and a time after it are ignored, single digits get a zero, and a short
    // year falls into this century: 8 becomes 2008. Completing the day turns 03.2006 into
    // 01.03.2006, but not with a trailing point: then 03 stays the day and 2006 the month. Without
    // a year there is no date text.
    const std::vector<Fall> faelle = {
        {"5.3.2008 10:12", "dmy", false, "05", "03", "2008", "05.03.2008"},
        {"08-03-05", "ymd", false, "05", "03", "2008", "05.03.2008"},
        {"3/5/8", "mdy", false, "05", "03", "2008", "05.03.2008"},
        {"Datum: 24.12.09", "dmy", false, "24", "12", "2009", "24.12.2009"},
        {"03.2006", "dmy", true, "01", "03", "2006", "01.03.2006"},
        {"12.03.1994", "dmy", true, "12", "03", "1994", "12.03.1994"},
        {"03.2006", "dmy", false, "03", "2006", "", ""},
        {"03.2006.", "dmy", true, "03", "2006", "", ""},
        {"2008-07-01", "ymd", false, "01", "07", "2008", "01.07.2008"},
        {"", "dmy", false, "", "", "", ""},
        {"heute", "dmy", false, "", "", "", ""},
        {"5.3.2008", "dm", false, "05", "03", "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.eingabe) + " " + f.format);
        const KonvertiertesDatum d =
            DateKonverter(QString::fromUtf8(f.eingabe), QString::fromLatin1(f.format), f.tagErgaenzen);
        EXPECT_EQ(d.Tag, QString::fromLatin1(f.tag));
        EXPECT_EQ(d.Monat, QString::fromLatin1(f.monat));
        EXPECT_EQ(d.Jahr, QString::fromLatin1(f.jahr));
        EXPECT_EQ(d.DatumText, QString::fromLatin1(f.datumText));
        // Parts may be filled without a date, but date and date text come only together.
        EXPECT_EQ(d.Datum.isValid(), !d.DatumText.isEmpty());
    }
}

TEST(DateKonverter, DependsOnlyOnItsArguments)
{
    // The same text read again under another order or with the day completed
    // must not return the earlier result.
    EXPECT_EQ(DateKonverter(QStringLiteral("01.02.2008"), QStringLiteral("dmy"), false).Datum, QDate(2008, 2, 1));
    EXPECT_EQ(DateKonverter(QStringLiteral("01.02.2008"), QStringLiteral("mdy"), false).Datum, QDate(2008, 1, 2));
    EXPECT_EQ(DateKonverter(QStringLiteral("02.2008"), QStringLiteral("dmy"), false).DatumText, QString());
    EXPECT_EQ(DateKonverter(QStringLiteral("02.2008"), QStringLiteral("dmy"), true).DatumText,
              QStringLiteral("01.02.2008"));
}

TEST(DateKonverter, RefusesImpossibleDates)
{
    for (const char* eingabe : {"31.02.2008", "00.01.2008", "01.13.2008", "01.01.000", "1.1.99999999999"}) {
        SCOPED_TRACE(eingabe);
        try {
            DateKonverter(QString::fromLatin1(eingabe), QStringLiteral("dmy"), false);
            ADD_FAILURE() << "no error";
        } catch (const ImportFehler& fehler) {
            // The message quotes the input as it was given, not the parts taken from it.
            EXPECT_EQ(fehler.message(), QStringLiteral("'%1' ist kein gültiges Datum").arg(QLatin1String(eingabe)));
        }
    }
}

TEST(Ablaufdatum, ReadsMonthAndYearFromTheTestersForms)
{
    struct Fall
    {
        const char* text;
        const char* form;
    };
    // Without a separator the length decides: 308 is 03 and 2008, 32008 is 03 and 2008, 1208 is 12
    // and 2008. Extra zeros and spaces between digits do no harm. A month outside 1 to 12, a year
    // of one or three digits and the year 2101 give an empty text, whereas 1000 is accepted.
    const std::vector<Fall> faelle = {
        {"3/08", "032008"},       {"03.2008", "032008"},  {"032008", "032008"},   {"Ablauf: 3-2008", "032008"},
        {" 12 / 2 0 1 1 ", "122011"}, {"308", "032008"},  {"1208", "122008"},     {"32008", "032008"},
        {"003/2008", "032008"},   {"3/02008", "032008"},  {"13/2008", ""},        {"3/99999", ""},
        {"0/2008", ""},           {"3/999", ""},          {"3/8", ""},            {"12", ""},
        {"1234567", ""},          {"Ablauf", ""},         {"3/2101", ""},         {"3/1000", "031000"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(AblaufdatumZerlegen(QString::fromUtf8(f.text)), QString::fromLatin1(f.form));
    }
}
