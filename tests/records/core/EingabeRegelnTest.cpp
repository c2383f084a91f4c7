/*
 * Checks two input rules on plain strings, the clean-up of licence plates and the check digit of a
 * VIN. Both use tables of input and expected result, and a failing case prints its input.
 * VINPruefziffer returns either the digit or an error text in the same string, while
 * PruefzifferAnzeigen separates whether the picture appears from whether there is a digit.
 */
#include "records/core/Kennzeichen.h"
#include "records/core/VinPruefziffer.h"

#include <gtest/gtest.h>

TEST(KennzeichenNormalisieren, Leerzeichen)
{
    // Spaces next to a hyphen vanish, other runs shrink to one and the ends are trimmed. Hyphens
    // are neither added nor merged: "HH AB 1" stays as it is and "M- - X" keeps both.
    const std::vector<std::pair<QString, QString>> faelle{
        {QStringLiteral("AB - CD  123"), QStringLiteral("AB-CD 123")},
        {QStringLiteral("  M-XY 42  "), QStringLiteral("M-XY 42")},
        {QStringLiteral("M -  XY    42"), QStringLiteral("M-XY 42")},
        {QStringLiteral("M- - X"), QStringLiteral("M--X")},
        {QStringLiteral("HH AB 1"), QStringLiteral("HH AB 1")},
        {QStringLiteral("-  A"), QStringLiteral("-A")},
        {QStringLiteral("   "), QString()},
        {QString(), QString()},
        {QStringLiteral("B"), QStringLiteral("B")},
    };
    for (const auto& [eingabe, erwartet] : faelle)
        EXPECT_EQ(KennzeichenNormalisieren(eingabe), erwartet) << eingabe.toStdString();
}

TEST(VINPruefziffer, Berechnung)
{
    // Weights run from the right, starting at 2, and the sum is taken modulo 11, with 10 written
    // as X. "5" gives 5*2 = 10, so X. Eleven ones give 54 for the weights 2 to 10 plus 2 + 3, so
    // 59, which leaves 4. Outer spaces are ignored, but inner spaces, lower case and more than 17
    // characters return a message instead of a digit.
    const std::vector<std::pair<QString, QString>> faelle{
        {QStringLiteral("WVWZZZ1JZXW000001"), QStringLiteral("6")},
        {QStringLiteral("WDB2030461A123456"), QStringLiteral("0")},
        {QStringLiteral("WF0AXXWPMAFA12345"), QStringLiteral("5")},
        {QStringLiteral("VF1BB05CF12345678"), QStringLiteral("7")},
        {QStringLiteral("WVWZZZ1JZXW000003"), QStringLiteral("X")},
        {QStringLiteral("5"), QStringLiteral("X")},
        {QStringLiteral("A1"), QStringLiteral("5")},               // 1*2 + A(1)*3
        {QStringLiteral("11111111111"), QStringLiteral("4")},      // weights 2..10, then 2 and 3 again
        {QStringLiteral("J"), QStringLiteral("2")},
        {QStringLiteral("R"), QStringLiteral("7")},
        {QStringLiteral("S"), QStringLiteral("4")},
        {QStringLiteral("I"), QStringLiteral("7")},
        {QStringLiteral("  WVWZZZ1JZXW000001 "), QStringLiteral("6")},
        // "O" is read as the digit 0, also when it came from "Ö".
        {QStringLiteral("WVWZZZ1JZXWO00001"), QStringLiteral("6")},
        {QStringLiteral("WVWZZZ1JZXWÖ00001"), QStringLiteral("6")},
        {QStringLiteral("WVW ZZZ1JZXW00001"), QStringLiteral("- keine Leerzeichen in VIN erlaubt")},
        {QStringLiteral("wvwZZZ1JZXW000001"), QStringLiteral("- keine Kleinbuchstaben in VIN erlaubt")},
        {QStringLiteral("WVWZZZ1JZXW0000012"), QStringLiteral("- VIN darf höchstens 17-Stellig sein")},
    };
    for (const auto& [vin, erwartet] : faelle)
        EXPECT_EQ(VINPruefziffer(vin), erwartet) << vin.toStdString();
}

TEST(VINPruefziffer, AnzeigeNurBei17Zeichen)
{
    // Picture and digit are expected separately because they can differ. Seventeen characters with
    // a lower-case letter show the picture but give no digit.
    struct Fall
    {
        QString text;
        bool bild;
        std::optional<QString> ziffer;
    };
    // The length counts after trimming: the second text has 19 characters with its spaces and
    // still qualifies, while 16 or 18 real characters show nothing.
    const std::vector<Fall> faelle{
        {QStringLiteral("WVWZZZ1JZXW000001"), true, QStringLiteral("6")},
        {QStringLiteral(" WVWZZZ1JZXW000003 "), true, QStringLiteral("X")},
        {QStringLiteral("WVWZZZ1JZXW00000"), false, std::nullopt},
        {QStringLiteral("WVWZZZ1JZXW0000012"), false, std::nullopt},
        {QStringLiteral("WVWZZZ1JZXW00000a"), true, std::nullopt},
        {QString(), false, std::nullopt},
    };
    for (const Fall& f : faelle) {
        const PruefzifferAnzeige a = PruefzifferAnzeigen(f.text);
        EXPECT_EQ(a.bild, f.bild) << f.text.toStdString();
        EXPECT_EQ(a.ziffer, f.ziffer) << f.text.toStdString();
    }
}
