/*
 * Pins the texts derived from a control number, the names of the export files and the conversion
 * to Windows-1252. The checks call plain functions with literal inputs and need neither a database
 * nor files.
 */
#include "statistics/core/AUKontrollnummer.h"
#include "statistics/core/Ansitext.h"
#include "statistics/core/Statistikdateien.h"

#include <gtest/gtest.h>

namespace {

TEST(AUKontrollnummer, CheckCodeComesFromTheWindows1252BytesOfTheFourParts)
{
    // The well-known check value of CRC-32, tested first so that a wrong algorithm shows up before
    // the codes below.
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    const struct
    {
        AUKontrollnummer nummer;
        const char* pruefcode;
        const char* kopfzeile;
    } faelle[] = {
        {{"08", "1", "23", "4567", "01"}, "43A4", "08 1-23-4567 [43A4]"},
        {{"08", "1", "23", "4567", "99"}, "43A4", "08 1-23-4567 [43A4]"}, // the Kennziffer takes no part
        {{"Ä", "1", "", "", ""}, "8F00", "Ä 1-- [8F00]"},
        {{}, "0000", " -- [0000]"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(f.nummer.Pruefcode(), QString::fromLatin1(f.pruefcode));
        EXPECT_EQ(f.nummer.Kopfzeile(), QString::fromUtf8(f.kopfzeile));
    }
    const AUKontrollnummer nummer{"08", "1", "23", "4567", "01"};
    EXPECT_EQ(nummer.Kennung(), QStringLiteral("08-1-23-4567"));
    EXPECT_EQ(nummer.OhneTrenner(), QStringLiteral("08123456701"));
}

TEST(Statistikdateien, NamesAndYears)
{
    // Years below 100 get 2000 added, so 99 becomes 2099, while 100 stays as it is.
    const std::pair<int, const char*> jahre[] = {{9, "2009"}, {24, "2024"}, {99, "2099"}, {100, "100"}, {2009, "2009"}};
    for (const auto& [jahr, vierstellig] : jahre)
        EXPECT_EQ(VierstelligesJahr(jahr), QString::fromLatin1(vierstellig)) << jahr;

    const QString aunr = QStringLiteral("08123456701");
    // The category counts from 0 but its mark from 1, in one character: 8 gives 9, and 9 gives A.
    // This name keeps the year as passed, the two below widen it to four digits.
    EXPECT_EQ(KategorieDateiname(aunr, 24, 0), QStringLiteral("V32_08123456701_24_1.csv"));
    EXPECT_EQ(KategorieDateiname(aunr, 2024, 8), QStringLiteral("V32_08123456701_2024_9.csv"));
    EXPECT_EQ(KategorieDateiname(aunr, 2024, 9), QStringLiteral("V32_08123456701_2024_A.csv"));
    EXPECT_EQ(KennungDateiname(aunr, 24), QStringLiteral("V32_08123456701_2024.txt"));
    EXPECT_EQ(ArchivDateiname(aunr, 24), QStringLiteral("V32_08123456701_2024.zip"));
}

TEST(Statistikdateien, CharactersWithoutACodePageByteBecomeQuestionMarks)
{
    EXPECT_EQ(AlsWindows1252(u"Mängel ß €"), QByteArray("M\xE4ngel \xDF \x80"));
    // The emoji takes two UTF-16 units but must give a single question mark.
    EXPECT_EQ(AlsWindows1252(u"a\u4E2Db\U0001F600c"), QByteArray("a?b?c"));
}

} // namespace
