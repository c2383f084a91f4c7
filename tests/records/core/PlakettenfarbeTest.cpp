/*
 * Checks how a vehicle's emission sticker colour is worked out, running PlakettenfarbeErmitteln
 * against a real database prepared by CodesDatenordner. The fixture changes a few rows first, and
 * its two tests feed vehicle data through ermitteln to compare the colour, the remark text and the
 * status line flag. A separate test reads the installed key table unchanged and checks that its
 * rows keep the rules the colour look-up depends on. Expected results therefore rest on both the
 * code and the installed data, so a change to either can break them.
 */
#include "records/core/FeinstaubFelder.h"
#include "records/core/PlakettenfarbeErmitteln.h"

#include "frame/core/CodesDatenordner.h"
#include "support/Datenbankhilfen.h"
#include "support/QtDruck.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

using namespace Plakettenfarbe;

constexpr int Otto = Antrieb::Otto;
constexpr int Diesel = Antrieb::DieselOhnePartikelfilter;
constexpr int DieselPF = Antrieb::DieselMitPartikelfilter;
constexpr int Elektro = Antrieb::Elektro;
constexpr int PKW = FeinstaubFahrzeugart::PKW;
constexpr int LKW = FeinstaubFahrzeugart::LKW;

// The installation's key table, with one row of it given remarks, one of them empty.
class Farbtest : public ::testing::Test
{
protected:
    // The remark list mixes ", " and "," so that trimming of the keys is tested too. The literals
    // 2, 1 and '23' must stay the row for Diesel, PKW and key 23, because HinweisUndStatuszeile
    // looks that row up.
    CodesDatenordner ordner{"INSERT INTO Codes (Typ, TextKurz, WertTextMemo) VALUES "
                            "('FS-Anmerkung', 'X1', 'Erster Hinweis'), ('FS-Anmerkung', 'X2', ''), "
                            "('FS-Anmerkung', 'X3', 'Dritter Hinweis');\n"
                            "UPDATE codesfeinstaub SET Anmerkung = 'X1, X2,X3' "
                            "WHERE antriebsart = 2 AND Fahrzeugart = 1 AND SchluesselZu1 = '23';\n"};

    Farbermittlung ermitteln(const Fahrzeugangaben& f) { return PlakettenfarbeErmitteln(ordner.datenbank, f); }

    // Reads the expected text from the same database instead of repeating it here, so rewording
    // the remark does not break the test. The A1 row has to exist, since the first row is taken
    // without a check.
    QString auslandHinweis()
    {
        return Abfragezeilen(ordner.datenbank, "SELECT WertTextMemo FROM Codes WHERE Typ = 'FS-Anmerkung' AND "
                                               "TextKurz = 'A1'")[0][0].toString();
    }
};

// One row of the table test. The name is printed on failure, as the values alone would not show
// which case broke.
struct Fall
{
    const char* name;
    Fahrzeugangaben fahrzeug;
    std::optional<int> farbe; // std::nullopt: left as it was
};

TEST_F(Farbtest, FarbeNachAntriebFahrzeugartSchluesselUndErstzulassung)
{
    // An empty colour differs from NichtErmittelt: the first leaves the field alone, the second is
    // a result of its own that says no colour could be found.
    const std::optional<int> bleibt;
    const std::optional<QDate> ohneDatum;
    // Leaves the key empty, so the cases abroad are decided by drive, kind and first registration.
    const auto ausland = [](std::optional<int> antrieb, std::optional<int> art, std::optional<QDate> ez) {
        return Fahrzeugangaben{antrieb, art, Zulassung::Ausland, QString(), ez};
    };
    // Leaves the first registration empty, so the cases in the country are decided by the key.
    const auto inland = [](std::optional<int> antrieb, std::optional<int> art, const char* schluessel) {
        return Fahrzeugangaben{antrieb, art, Zulassung::Inland, QString::fromLatin1(schluessel), std::nullopt};
    };
    // Dates come in pairs on both sides of a limit. A petrol car of 31.12.1992 gets none and one
    // of 1.1.1993 green; diesel cars change at the turn of the year, lorries on 1 October, so
    // 30.9.2001 is still red and 1.10.2001 yellow. A filter lifts key 14 from red to yellow and
    // key 23 from yellow to green. Abroad, a car without a drive is treated like a diesel, and a
    // missing first registration gives NichtErmittelt even when the kind is missing as well.
    const Fall faelle[] = {
        // In the country: the key groups of each drive type.
        {"Otto ohne Kat", inland(Otto, PKW, "00"), Keine},
        {"Otto G-Kat", inland(Otto, PKW, "01"), Gruen},
        {"Otto Euro 4", inland(Otto, LKW, "36"), Gruen},
        {"Diesel Euro 1", inland(Diesel, PKW, "05"), Keine},
        {"Diesel Euro 2", inland(Diesel, PKW, "14"), Rot},
        {"Diesel Euro 3", inland(Diesel, PKW, "23"), Gelb},
        {"Diesel Euro 4", inland(Diesel, PKW, "30"), Gruen},
        {"Diesel LKW Euro 2", inland(Diesel, LKW, "40"), Rot},
        {"Diesel mit Filter Euro 2", inland(DieselPF, PKW, "14"), Gelb},
        {"Diesel mit Filter Euro 3", inland(DieselPF, LKW, "23"), Gruen},
        {"Diesel mit Filter Euro 1", inland(DieselPF, PKW, "03"), Keine},
        {"unbekannter Schlüssel", inland(Diesel, PKW, "9Z"), NichtErmittelt},
        {"Elektro mit Schlüssel", inland(Elektro, PKW, "14"), NichtErmittelt},
        {"leeres Land ist Inland", {Diesel, PKW, std::nullopt, "30", std::nullopt}, Gruen},
        // In the country with incomplete data: the colour stays.
        {"ohne Antrieb", inland(std::nullopt, PKW, "14"), bleibt},
        {"Antrieb 0", inland(0, PKW, "14"), bleibt},
        {"ohne Fahrzeugart", inland(Diesel, std::nullopt, "14"), bleibt},
        {"Schlüssel einstellig", inland(Diesel, PKW, "1"), bleibt},
        {"Schlüssel leer", inland(Diesel, PKW, ""), bleibt},
        // Abroad: petrol and electric.
        {"Otto 1992", ausland(Otto, PKW, QDate(1992, 12, 31)), Keine},
        {"Otto 1993", ausland(Otto, PKW, QDate(1993, 1, 1)), Gruen},
        {"Otto ohne Erstzulassung", ausland(Otto, PKW, ohneDatum), NichtErmittelt},
        {"Elektro alt", ausland(Elektro, LKW, QDate(1980, 1, 1)), Gruen},
        {"Elektro ohne Erstzulassung", ausland(Elektro, PKW, ohneDatum), NichtErmittelt},
        // Abroad: diesel cars by year.
        {"PKW 1996", ausland(Diesel, PKW, QDate(1996, 5, 1)), Keine},
        {"PKW 1997", ausland(Diesel, PKW, QDate(1997, 1, 1)), Rot},
        {"PKW Ende 2000", ausland(Diesel, PKW, QDate(2000, 12, 31)), Rot},
        {"PKW Anfang 2001", ausland(Diesel, PKW, QDate(2001, 1, 1)), Gelb},
        {"PKW Ende 2005", ausland(Diesel, PKW, QDate(2005, 12, 31)), Gelb},
        {"PKW 2006", ausland(Diesel, PKW, QDate(2006, 1, 1)), Gruen},
        {"PKW ohne Antrieb", ausland(std::nullopt, PKW, QDate(2003, 6, 1)), Gelb},
        {"PKW ohne Erstzulassung", ausland(Diesel, PKW, ohneDatum), NichtErmittelt},
        // Abroad: diesel lorries by the day.
        {"LKW vor Oktober 1996", ausland(Diesel, LKW, QDate(1996, 9, 30)), Keine},
        {"LKW Oktober 1996", ausland(Diesel, LKW, QDate(1996, 10, 1)), Rot},
        {"LKW September 2001", ausland(Diesel, LKW, QDate(2001, 9, 30)), Rot},
        {"LKW Oktober 2001", ausland(Diesel, LKW, QDate(2001, 10, 1)), Gelb},
        {"LKW September 2006", ausland(Diesel, LKW, QDate(2006, 9, 30)), Gelb},
        {"LKW Oktober 2006", ausland(Diesel, LKW, QDate(2006, 10, 1)), Gruen},
        {"LKW ohne Erstzulassung", ausland(Diesel, LKW, ohneDatum), NichtErmittelt},
        // Abroad without a vehicle kind: the colour stays unless the date is missing.
        {"ohne Fahrzeugart", ausland(Diesel, std::nullopt, QDate(2003, 1, 1)), bleibt},
        {"ohne Fahrzeugart und Erstzulassung", ausland(Diesel, std::nullopt, ohneDatum), NichtErmittelt},
    };
    // EXPECT rather than ASSERT, so one wrong case does not hide the ones after it.
    for (const Fall& f : faelle)
        EXPECT_EQ(ermitteln(f.fahrzeug).farbe, f.farbe) << f.name;
}

TEST_F(Farbtest, HinweisUndStatuszeile)
{
    // This is the row the fixture gave the remarks X1, X2 and X3. The texts are joined with a line
    // break, and the empty one must not leave a blank line between the other two.
    const Farbermittlung mitHinweisen = ermitteln({Diesel, PKW, Zulassung::Inland, "23", std::nullopt});
    EXPECT_EQ(mitHinweisen.farbe, Gelb);
    EXPECT_EQ(mitHinweisen.hinweis, "Erster Hinweis\r\nDritter Hinweis") << "X2 has no text";
    EXPECT_FALSE(mitHinweisen.statuszeileZuruecksetzen);

    const Farbermittlung ohneHinweis = ermitteln({Diesel, PKW, Zulassung::Inland, "14", std::nullopt});
    EXPECT_EQ(ohneHinweis.hinweis, "");

    // A key of valid length without a row is reported by name in the remark, and the status line
    // is reset.
    const Farbermittlung unbekannt = ermitteln({Diesel, PKW, Zulassung::Inland, "9Z", std::nullopt});
    EXPECT_EQ(unbekannt.hinweis, "9Z scheint keine gültige Schlüsselnummer zu sein.");
    EXPECT_TRUE(unbekannt.statuszeileZuruecksetzen);

    // Incomplete data also resets the status line but gives no message, unlike the unknown key
    // above.
    const Farbermittlung unvollstaendig = ermitteln({Diesel, std::nullopt, Zulassung::Inland, "14", std::nullopt});
    EXPECT_EQ(unvollstaendig.hinweis, "");
    EXPECT_TRUE(unvollstaendig.statuszeileZuruecksetzen);

    const Farbermittlung ausland = ermitteln({Otto, PKW, Zulassung::Ausland, QString(), QDate(2001, 1, 1)});
    // Without this check, an empty A1 text would let the comparison below pass even if no remark
    // were returned.
    EXPECT_FALSE(auslandHinweis().isEmpty());
    EXPECT_EQ(ausland.hinweis, auslandHinweis());
    EXPECT_FALSE(ausland.statuszeileZuruecksetzen);
}

// The installed key table as the colour rules read it: drive types 1 to 3 and kinds 1 and 2 (electric
// vehicles are green without a key), two-character keys in upper case, one row per key, colours 0, 2, 3 and
// 4, remark keys that Codes knows, and a particulate filter never worsening the colour of a diesel.
TEST(Codesfeinstaub, ZeilenPassenZuDenFarbregeln)
{
    // Built without extra SQL, so the rows are checked as installed, without the fixture's
    // remarks.
    CodesDatenordner ordner;
    std::set<std::tuple<int, int, QString>> schluessel;
    // Colour of each diesel row without filter, by kind and key. The first loop fills it and the
    // second compares the filter rows with it.
    QHash<QString, int> ohneFilter;
    // IFNULL turns a missing remark into an empty text, which the split below reduces to no remark
    // keys.
    const auto zeilen = Abfragezeilen(ordner.datenbank, "SELECT antriebsart, Fahrzeugart, SchluesselZu1, "
                                                        "Feinstaubplakette, IFNULL(Anmerkung, '') FROM codesfeinstaub");
    // An empty table would pass both loops without a single check.
    ASSERT_FALSE(zeilen.isEmpty());
    for (const QVariantList& z : zeilen) {
        const int antrieb = z[0].toInt();
        const int art = z[1].toInt();
        const QString key = z[2].toString();
        const int farbe = z[3].toInt();
        const QString zeile = QStringLiteral("%1/%2/%3").arg(antrieb).arg(art).arg(key);
        // The range test works because the three drive types are consecutive numbers from Otto to
        // DieselPF.
        EXPECT_TRUE(antrieb >= Otto && antrieb <= DieselPF) << zeile.toStdString();
        EXPECT_TRUE(art == PKW || art == LKW) << zeile.toStdString();
        EXPECT_TRUE(key.size() == 2 && key == key.toUpper()) << zeile.toStdString();
        EXPECT_TRUE(farbe == Keine || farbe == Rot || farbe == Gelb || farbe == Gruen) << zeile.toStdString();
        // insert reports false in second when the combination is already in the set, which means
        // two rows compete for the same vehicle.
        EXPECT_TRUE(schluessel.insert({antrieb, art, key}).second) << "twice: " << zeile.toStdString();
        // "X1, X2,X3" splits into "X1", " X2" and "X3", so each part is trimmed before the
        // look-up. Exactly one row must match: a missing key fails, and so does one entered twice.
        for (const QString& anmerkung : z[4].toString().split(u',', Qt::SkipEmptyParts))
            EXPECT_EQ(Abfragezeilen(ordner.datenbank, "SELECT 1 FROM Codes WHERE Typ = 'FS-Anmerkung' AND TextKurz = :k",
                                    {{"k", anmerkung.trimmed()}})
                          .size(),
                      1)
                << "remark " << anmerkung.toStdString() << " of " << zeile.toStdString();
        if (antrieb == Diesel)
            ohneFilter.insert(QStringLiteral("%1/%2").arg(art).arg(key), farbe);
    }
    // A second pass is needed because the query has no fixed order, so a filter row may come
    // before its row without filter.
    for (const QVariantList& z : zeilen) {
        if (z[0].toInt() != DieselPF)
            continue;
        // Must be built exactly like the key stored in the first loop, or no row would be found.
        const QString key = QStringLiteral("%1/%2").arg(z[1].toInt()).arg(z[2].toString());
        // Stops here because value() would return 0 for a missing key, and the comparison below
        // would then pass for any colour.
        ASSERT_TRUE(ohneFilter.contains(key)) << key.toStdString();
        // Relies on the colour numbers rising from worse to better. Key 14 for a car, for example,
        // is red without a filter and yellow with one.
        EXPECT_GE(z[3].toInt(), ohneFilter.value(key)) << key.toStdString();
    }
}

} // namespace
