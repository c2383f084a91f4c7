/*
 * Checks how a password is turned into hex text and back with a key. Each character becomes one
 * Windows-1252 byte, is combined by XOR with the key byte at its position and is written as two
 * upper-case hex digits, so a password can be no longer than the key. The key comes from the
 * settings file, with a built-in one as the fallback. Input that breaks a rule yields an empty
 * string rather than an error, so callers have to test for empty.
 */
#include "frame/core/Passwort.h"

#include "platform/ini/IniFile.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

namespace {

// No tarvex.Ini is written here before it is read, so the result is the key used when the settings
// name none.
QByteArray standardschluessel()
{
    TempProgramDir dir;
    return Passwortschluessel(ini::IniFile(dir.filePath(QStringLiteral("tarvex.Ini"))));
}

TEST(Passwort, UmkehrbarBisZurLaengeDesSchluessels)
{
    const QByteArray schluessel = standardschluessel();
    ASSERT_EQ(schluessel.size(), 52);
    const QString zeichen = QStringLiteral("aZ09 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~äöüÄÖÜß€§°µ");
    for (int laenge = 1; laenge <= 52; ++laenge) {
        QString passwort;
        // 7 and the 48 characters of the set have no common factor, so 48 steps in a row visit
        // each character once. Length 4 begins at index 4, the blank, which the trimming removes,
        // leaving 3 characters.
        for (int i = 0; i < laenge; ++i)
            passwort += zeichen[(i * 7 + laenge) % zeichen.size()];
        passwort = passwort.trimmed();
        if (passwort.isEmpty())
            continue;
        const QString text = PasswortVerschluesseln(passwort, schluessel);
        // Two digits per character must hold for the euro sign too, which is one byte in
        // Windows-1252 but three in UTF-8.
        EXPECT_EQ(text.size(), passwort.size() * 2) << laenge;
        EXPECT_EQ(PasswortEntschluesseln(text, schluessel), passwort) << laenge;
    }
}

TEST(Passwort, VerschluesseltGrossgeschriebenesHexAusDemGetrimmtenPasswort)
{
    const QByteArray schluessel("AB");
    EXPECT_EQ(PasswortVerschluesseln(QStringLiteral("  ab "), schluessel), "2020"); // 'a'^'A', 'b'^'B'
    // 0xFF ^ 0x41 = 0xBE, which also shows the digits in upper case.
    EXPECT_EQ(PasswortVerschluesseln(QStringLiteral("\xFF"), schluessel), "BE");
}

TEST(Passwort, WasNichtPasstErgibtEinLeeresPasswort)
{
    const QByteArray schluessel = standardschluessel();
    const QString gueltig = PasswortVerschluesseln(QStringLiteral("geheim"), schluessel);
    // Blanks around the stored text are dropped before it is decoded.
    EXPECT_EQ(PasswortEntschluesseln(QStringLiteral("  ") + gueltig + QStringLiteral(" "), schluessel), "geheim");

    // 106 digits are 53 bytes, one more than the 52-byte key. The lower-case row works only while
    // the encoded word contains a digit from A to F, as plain decimal digits would not change.
    const struct
    {
        const char* fall;
        QString text;
    } entschluesseln[] = {
        {"odd length", QStringLiteral("ABC")},
        {"lower-case hex", gueltig.toLower()},
        {"not hex", QStringLiteral("0G")},
        {"sign", QStringLiteral("-1")},
        {"longer than the key", QString(106, u'4')},
        {"empty", QString()},
    };
    for (const auto& f : entschluesseln)
        EXPECT_TRUE(PasswortEntschluesseln(f.text, schluessel).isEmpty()) << f.fall;

    const struct
    {
        const char* fall;
        QString passwort;
    } verschluesseln[] = {
        {"longer than the key", QString(53, u'x')},
        {"outside Windows-1252", QStringLiteral("Łódź")},
        {"blank", QStringLiteral("   ")},
    };
    for (const auto& f : verschluesseln)
        EXPECT_TRUE(PasswortVerschluesseln(f.passwort, schluessel).isEmpty()) << f.fall;
}

TEST(Passwort, SchluesselAusDenEinstellungen)
{
    TempProgramDir dir;
    const QString pfad = dir.filePath(QStringLiteral("tarvex.Ini"));
    dir.writeFile(QStringLiteral("tarvex.Ini"), "[proxy]\r\npasswordKey=kurz\r\n");
    const QByteArray schluessel = Passwortschluessel(ini::IniFile(pfad));
    EXPECT_EQ(schluessel, "kurz");
    // The 4-byte key "kurz" limits the password to 4 characters, so the fifth is refused and not
    // encoded with a repeated key.
    EXPECT_TRUE(PasswortVerschluesseln(QStringLiteral("12345"), schluessel).isEmpty());
    EXPECT_EQ(PasswortEntschluesseln(PasswortVerschluesseln(QStringLiteral("1234"), schluessel), schluessel), "1234");
    EXPECT_NE(PasswortVerschluesseln(QStringLiteral("1234"), schluessel),
              PasswortVerschluesseln(QStringLiteral("1234"), standardschluessel()));
}

TEST(Passwort, HexWertLesen)
{
    // 7FFFFFFF is the largest value an int holds, and one more, 80000000, gives no value instead
    // of a negative number.
    const struct
    {
        const char16_t* text;
        std::optional<int> wert;
    } faelle[] = {
        {u"0", 0}, {u"FF", 255}, {u"1A", 26}, {u"7FFFFFFF", 0x7FFFFFFF}, {u"80000000", std::nullopt},
        {u"ff", std::nullopt}, {u"G", std::nullopt}, {u"", std::nullopt}, {u" 1", std::nullopt},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(HexWertLesen(f.text), f.wert) << QString::fromUtf16(f.text).toStdString();
}

} // namespace
