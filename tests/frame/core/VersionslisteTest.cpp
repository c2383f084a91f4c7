/*
 * Checks how the bytes of a downloaded version list become one entry, how versions are ordered and
 * validated, and how the installed version is settled. The list passes through net::replyText
 * before VersionslisteAuswerten, so the first test covers decoding and parsing together. The other
 * tests hand their functions Latin-1 text, and the last two also need a temporary program folder
 * with a Daten/version.dat in it. The table rows put their name or their values into SCOPED_TRACE,
 * so a failure tells which row it belongs to.
 */
#include "frame/core/Versionsliste.h"
#include "platform/net/ReplyText.h"
#include "support/Sonderdateien.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

namespace {

TEST(Versionsliste, HighestVersionWithTheSizeOfItsFirstLine)
{
    const struct
    {
        const char* name;
        QByteArray liste; // as the server sends it
        const char* version;
        // Zero both for a winning line without a size and for a list without a usable line; the
        // empty version tells the second case apart.
        qint64 groesse;
    } faelle[] = {
        {"release codes, compared by number", "0109\t3.2.0.9\t1000\n0110\t3.2.0.10\t2000\n", "3.2.0.10", 2000},
        {"without release code", "3.3\t5000", "3.3", 5000},
        {"blanks and tabs mixed", "0110  \t 3.2.0.10 \t 2000", "3.2.0.10", 2000},
        {"equal versions: the first size", "0110 3.4 100\n0111 3.4 200\n0111 3.4.0 300", "3.4", 100},
        {"no size", "0110 3.5", "3.5", 0},
        {"CR LF and a BOM", "\xEF\xBB\xBF" "0109\t3.2.0.9\t1000\r\n0110\t3.2.0.11\t2000\r\n", "3.2.0.11", 2000},
        {"garbage lines are left out", "<html>\nFehler 404\n0110 3.6 700\n\n...\n3..1 5\n.3 5\n3. 5", "3.6", 700},
        {"a size beyond every number leaves its line out",
         "0110 3.2.0.9 1000\n0110 3.9 99999999999999999999999", "3.2.0.9", 1000},
        {"nothing usable", "Wartungsarbeiten", "", 0},
        {"empty", "", "", 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const Versionslisteneintrag e = VersionslisteAuswerten(net::replyText(f.liste));
        EXPECT_EQ(e.Version, QString::fromLatin1(f.version));
        EXPECT_EQ(e.Groesse, f.groesse);
    }
}

TEST(Versionsliste, VersionsCompareByTheirNumbers)
{
    const struct
    {
        const char* a;
        const char* b;
        // Sign of a against b. Missing parts count as zero, so "3.2" equals "3.2.0"; the row with
        // 21 digits expects the right order even for a part beyond 64 bits.
        int ergebnis;
    } faelle[] = {
        {"3.2.0.10", "3.2.0.9", 1}, {"3.10", "3.9", 1},   {"3.2", "3.2.0", 0},  {"3.2.1", "3.2", 1},
        {"2", "3.2.0.9", -1},       {"03.2", "3.2", 0},   {"3.2.0.9", "3.2.0.9", 0},
        {"", "3.0", -1},            {"3.2a", "3.2", 0},   {"123456789012345678901", "99", 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.a) + " vs " + f.b);
        EXPECT_EQ(VersionVergleichen(QString::fromLatin1(f.a), QString::fromLatin1(f.b)), f.ergebnis);
        // The swapped call must give the negated result, so each row tests both directions and 0
        // stays 0.
        EXPECT_EQ(VersionVergleichen(QString::fromLatin1(f.b), QString::fromLatin1(f.a)), -f.ergebnis);
    }
}

TEST(Versionsliste, OnlyDigitsAndSingleDotsMakeAVersion)
{
    for (const char* gut : {"3", "3.2.0.14", "10.0"})
        EXPECT_TRUE(VersionGueltig(QString::fromLatin1(gut))) << gut;
    // A version must not carry path parts or blanks, hence rows such as "3.2/../x" beside the
    // misplaced dots.
    for (const char* schlecht : {"", ".", "3.", ".3", "3..2", "3.2/../x", "3 2", "3.2-beta", "../../bin/sh"})
        EXPECT_FALSE(VersionGueltig(QString::fromLatin1(schlecht))) << schlecht;
}

TEST(Versionsliste, InstalledVersionFromCodesAndVersionDat)
{
    const struct
    {
        const char* name;
        const char* codes;
        const char* versionDat; // null: no file
        const char* erwartet;
    } faelle[] = {
        {"version.dat wins", "3.2", " 3.2.0.9 \r\nweitere Zeile\r\n", "3.2.0.9"},
        {"without version.dat", "3.2", nullptr, "3.2"},
        {"empty version.dat", "3.2", "", "3.2"},
        {"Codes older than 3.0", "2.9", "3.2.0.9", "2"},
        {"no Codes version", "", "3.2.0.9", "2"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TempProgramDir programm;
        // An empty string still writes a file, of zero length; only null leaves it out. Both rows
        // expect the version of the Codes.
        if (f.versionDat)
            programm.writeFile(QStringLiteral("Daten/version.dat"), f.versionDat);
        EXPECT_EQ(InstallierteVersionErmitteln(QString::fromLatin1(f.codes), programm.path()),
                  QString::fromLatin1(f.erwartet));
    }
}

// A version file that is a pipe or a link to an endless device is no version file: the version of the
// installation's Codes stands, at once.
TEST(Versionsliste, SpecialVersionFileLeavesTheCodesVersion)
{
    for (const sonderdatei::Art art : {sonderdatei::Art::Pipe, sonderdatei::Art::Endlos}) {
        SCOPED_TRACE(sonderdatei::name(art));
        TempProgramDir programm;
        programm.writeFile(QStringLiteral("Daten/version.dat"), "3.2.0.9");
        sonderdatei::anlegen(programm.filePath(QStringLiteral("Daten/version.dat")), art);
        EXPECT_BEGRENZT(InstallierteVersionErmitteln(QStringLiteral("3.2.0.5"), programm.path()) == QStringLiteral("3.2.0.5"));
    }
}

} // namespace
