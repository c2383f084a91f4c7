// Every value the reader takes from the sample result files.
#include "import/core/XmlImport.h"

#include <gtest/gtest.h>

#include <QString>

#include <optional>
#include <vector>

namespace {

using L = Urteilsliste;

// One expected verdict, addressed by list and by position in that list. The test uses eintrag
// directly as a subscript, so it counts from 0.
struct Urteilseintrag
{
    L liste;
    int eintrag;
    int urteil;
};

// The rows of beispiele fill these members by position. A new member in the middle shifts the
// values after it, and among the neighbouring int members that still compiles, so the rows have to
// change together with the struct.
struct Beispiel
{
    const char* datei;
    // Describes how dates are written in the file, not how they come out: the "ymd" rows expect
    // day-first text such as 23.11.2009 too.
    const char* datumformat;
    int ergebnis;
    // The out-parameter of Laden. It is kept apart from Nachbesserung below, which is a value of
    // the record; the two can differ, as the failed probe signal in XmlImportRegelnTest.cpp shows.
    bool nachbesserungGefunden;
    const char* Methode;
    const char* Fahrzeugart;
    const char* Kennzeichen;
    const char* FahrzeugIdentNr;
    const char* SchluesselNrZu1;
    const char* SchluesselNrZu2;
    const char* SchluesselNrZu3;
    const char* PruefDatum;
    const char* Erstzulassung;
    const char* Pruefer;
    const char* Bediener;
    const char* Bemerkung;
    // Year and month are both 0 in the rows whose Gesamtergebnis is 0.
    int PlaketteJahr;
    int PlaketteMonat;
    int Gesamtergebnis;
    // Has three states: std::nullopt means that nothing was decided, which is not the same as a
    // decided 0.
    std::optional<int> NichtPruefbarOBD;
    bool Nachbesserung;
    // Every entry that is not -1.
    std::vector<Urteilseintrag> urteile;
    // Not a copy of Gesamtergebnis: the first motorcycle row passes with 1 and still expects -1
    // here, and the SMOKE row fails with 0 and also expects -1.
    int Plakettenfreigabe;
    int MaengelBehoben;
    bool maengelBehobenGefunden;
    int Funktionspruefung;
    // Counts the other way round from the list L::Sichtmangel: a passed inspection (1) gives 0
    // here, a failed one (0) gives 1, and no verdict stays -1. In the smoke_obd row entry 0 failed
    // and entry 1 passed, and the result is still 1.
    int Sichtmangel;
};

// An entry that a row leaves out is expected to be -1, so gaps matter: the first motorcycle row
// names COLeerlauf only for entry 1, which states that its entry 0 has no verdict. The smoke_obd
// row keeps the failed readings in entry 0 and the later passed ones in entry 1.
const std::vector<Beispiel> beispiele = {
    {"gas_alt_bestanden_latin1.xml", "dmy", 1, false, "GAS", "Otto ohne Kat/mit U-Kat", "HH-AB 123",
     "WDB1240231A123456", "0123", "406", "123", "14.02.2008", "12.03.1994", "Jürgen Müller", "Azubi Schäfer",
     "Prüfung ohne Beanstandung", 2010, 2, 1, std::nullopt, false,
     {{L::Sichtmangel, 0, 1}, {L::Leerlaufdrehzahl, 0, 1}, {L::Zuendzeitpunkt, 0, 1}, {L::Schliesswinkel, 0, 1},
      {L::COLeerlauf, 0, 1}},
     1, -1, false, 1, 0},
    {"gas_ol_catalyst_neu_nicht_bestanden.xml", "dmy", 1, false, "GAS_OL_CATALYST", "Otto ohne Kat/mit U-Kat",
     "B-XY 42", "WVWZZZ1JZ3W386752", "0201", "0600", "301", "03.04.2009", "31.12.2005", "Hans Maier", "Hans Maier",
     "Zündung verstellt\r\nNachprüfung erforderlich", 0, 0, 0, std::nullopt, false,
     {{L::Sichtmangel, 0, 1}, {L::Leerlaufdrehzahl, 0, 1}, {L::Zuendzeitpunkt, 0, 0}, {L::Schliesswinkel, 0, 0},
      {L::COLeerlauf, 0, 1}},
     0, -1, false, 0, 0},
    {"gas_cl_catalyst_neu_bestanden.xml", "dmy", 1, false, "GAS_CL_CATALYST", "Otto mit G-Kat", "M-GK 2007",
     "VF7ABC#", "0456", "0035", "550", "20.01.2009", "01.01.2006", "Petra Schulz", "", "", 2011, 3, 1, 1, false,
     {{L::Sichtmangel, 0, 1}, {L::Leerlaufdrehzahl, 0, 1}, {L::Zuendzeitpunkt, 0, 1}, {L::COLeerlauf, 0, 1},
      {L::ErhoehterLeerlauf, 0, 1}, {L::Lambda, 0, 1}, {L::COErhoehterLeerlauf, 0, 1}, {L::Regelkreis, 0, 1},
      {L::MILSichtpruefung, 0, 1}},
     1, -1, false, 1, 0},
    {"gas_obd_catalyst_neu_nicht_bestanden_ymd.xml", "ymd", 1, false, "GAS_OBD_CATALYST", "Otto mit G-Kat und OBD",
     "K-OB 77", "WAUZZZ8P57A000001", "0479", "0588", "AAB", "23.11.2009", "14.05.2007", "Klaus Becker", "K. Becker",
     "", 0, 0, 0, std::nullopt, false,
     {{L::SichtpruefungBauteile, 0, 1}, {L::MILSichtpruefung, 0, 1}, {L::MILAnsteuerung, 0, 1},
      {L::MILStatus, 0, 1}, {L::Leerlaufdrehzahl, 0, 1}, {L::ErhoehterLeerlauf, 0, 1}, {L::Lambda, 0, 1},
      {L::COErhoehterLeerlauf, 0, 1}, {L::OBDPruefung, 0, 0}, {L::Pruefbereitschaft, 0, 1},
      {L::Sondentest, 0, 1}, {L::Fehlerspeicher, 0, 1}, {L::Sichtmangel, 0, 1}},
     -1, -1, false, 0, 0},
    {"smoke_alt_nicht_bestanden.xml", "dmy", 1, false, "SMOKE", "Diesel bis 3,5 t. zul.ges.Gew.", "HB-DI 350",
     "WDB9066331S000002", "0501", "0710", "", "05.03.2008", "01.03.2006", "Uwe Krämer", "", "", 0, 0, 0, 0, false,
     {{L::Sichtmangel, 0, 1}, {L::Leerlaufdrehzahl, 0, 1}, {L::Abregeldrehzahl, 0, 1}, {L::Truebungswert, 0, 0}},
     -1, -1, false, 0, 0},
    {"smoke_turbo_neu_bestanden_ymd.xml", "ymd", 1, false, "SMOKE_TURBO", "Diesel über 3,5 t. zul.ges.Gew.",
     "S-LK 4000", "WMA06XZZ1AM000003", "0522", "0941", "XYZ", "05.03.2008", "01.01.2006", "", "Nina Vogt", "", 2008,
     3, 1, 1, false,
     {{L::Sichtmangel, 0, 1}, {L::Leerlaufdrehzahl, 0, 1}, {L::Abregeldrehzahl, 0, 1}, {L::Truebungswert, 0, 1},
      {L::MILSichtpruefung, 0, 1}},
     1, -1, false, 1, 0},
    {"smoke_obd_neu_nachbesserung.xml", "dmy", 1, true, "SMOKE_OBD", "Diesel bis 3,5 t. zul.ges.Gew. mit OBD",
     "F-OD 16", "WF0XXXTTGX0000004", "0434", "0928", "321", "17.06.2010", "", "", "M. Wagner",
     "MIL nach Reparatur aus", 2008, 3, 1, std::nullopt, true,
     {{L::Sichtmangel, 0, 0}, {L::Leerlaufdrehzahl, 0, 1}, {L::Abregeldrehzahl, 0, 1}, {L::Truebungswert, 0, 1},
      {L::SichtpruefungBauteile, 0, 1}, {L::MILSichtpruefung, 0, 1}, {L::MILAnsteuerung, 0, 1},
      {L::MILStatus, 0, 0}, {L::OBDPruefung, 0, 0}, {L::Pruefbereitschaft, 0, 1}, {L::Fehlerspeicher, 0, 0},
      {L::Sichtmangel, 1, 1}, {L::SichtpruefungBauteile, 1, 1}, {L::MILStatus, 1, 1}, {L::OBDPruefung, 1, 1},
      {L::Pruefbereitschaft, 1, 1}, {L::Fehlerspeicher, 1, 1}},
     -1, 1, true, 0, 1},
    {"gas_bike_alt_bestanden_ymd.xml", "ymd", 1, false, "GAS_BIKE", "Kraftrad ohne Kat/mit U-Kat", "KR-M 5",
     "ZDM1234567B000005", "", "", "", "01.07.2008", "", "Ali Yilmaz", "", "", 2010, 7, 1, std::nullopt, false,
     {{L::Leerlaufdrehzahl, 0, 1}, {L::Leerlaufdrehzahl, 1, 1}, {L::COLeerlauf, 1, 1}},
     -1, -1, false, 1, -1},
    {"gas_bike_cl_catalyst_neu_nicht_bestanden.xml", "dmy", 1, false, "GAS_BIKE_CL_CATALYST", "Kraftrad mit G-Kat",
     "D-KR 64", "JYARN231000000006", "", "", "", "09.09.2009", "", "Ali Yilmaz", "", "", 0, 0, 0, std::nullopt,
     false, {{L::ErhoehterLeerlauf, 0, 1}, {L::COErhoehterLeerlauf, 0, 1}, {L::COErhoehterLeerlauf, 1, 0}},
     0, -1, false, 0, -1},
};

// The expected texts contain umlauts, so they must be decoded as UTF-8. The Latin-1 sample goes
// through here as well, because the reader has to deliver the same characters whatever the
// encoding of the file.
QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

// Each row loads its file with a reader of its own, then compares the plain values, the verdict
// lists and finally the results that reader and record derive from them.
TEST(XmlImportDateien, ReadEveryValueOfTheSampleFiles)
{
    for (const Beispiel& b : beispiele) {
        SCOPED_TRACE(b.datei);
        TXmlImport reader(QString::fromLatin1(b.datumformat));
        bool nachbesserungGefunden = false;
        // This overload of Laden opens a file by path; the other one takes the bytes and a name.
        // TARVEX_FIXTURES_DIR must be a string literal, since it is joined to the next literal at
        // compile time.
        const int ergebnis =
            reader.Laden(QStringLiteral(TARVEX_FIXTURES_DIR "/import/") + QString::fromLatin1(b.datei), 3,
                         nachbesserungGefunden);
        EXPECT_EQ(ergebnis, b.ergebnis);
        EXPECT_EQ(nachbesserungGefunden, b.nachbesserungGefunden);

        const Pruefnachweis& w = reader.Werte();
        EXPECT_EQ(w.Methode, u8(b.Methode));
        EXPECT_EQ(w.Fahrzeugart, u8(b.Fahrzeugart));
        EXPECT_EQ(w.Kennzeichen, u8(b.Kennzeichen));
        EXPECT_EQ(w.FahrzeugIdentNr, u8(b.FahrzeugIdentNr));
        EXPECT_EQ(w.SchluesselNrZu1, u8(b.SchluesselNrZu1));
        EXPECT_EQ(w.SchluesselNrZu2, u8(b.SchluesselNrZu2));
        EXPECT_EQ(w.SchluesselNrZu3, u8(b.SchluesselNrZu3));
        EXPECT_EQ(w.PruefDatum, u8(b.PruefDatum));
        EXPECT_EQ(w.Erstzulassung, u8(b.Erstzulassung));
        EXPECT_EQ(w.Pruefer, u8(b.Pruefer));
        EXPECT_EQ(w.Bediener, u8(b.Bediener));
        EXPECT_EQ(w.Bemerkung, u8(b.Bemerkung));
        EXPECT_EQ(w.PlaketteJahr, b.PlaketteJahr);
        EXPECT_EQ(w.PlaketteMonat, b.PlaketteMonat);
        EXPECT_EQ(w.Gesamtergebnis, b.Gesamtergebnis);
        EXPECT_EQ(w.NichtPruefbarOBD, b.NichtPruefbarOBD);
        EXPECT_EQ(w.Nachbesserung, b.Nachbesserung);
        // Holds for all samples, so Beispiel has no member for it.
        EXPECT_TRUE(w.EmissionGefunden);

        // Starts as an empty record and receives just the verdicts of the row. Comparing whole
        // lists afterwards also catches a verdict that the reader puts into a list or entry the
        // row does not name.
        Pruefnachweis erwartet;
        for (const Urteilseintrag& e : b.urteile)
            erwartet.liste(e.liste)[static_cast<std::size_t>(e.eintrag)] = e.urteil;
        // Runs over the list numbers rather than the names, so a list that no row mentions is
        // compared too. The number in the message tells which list differs.
        for (int l = 0; l < Pruefnachweis::Listen; ++l)
            EXPECT_EQ(w.Urteile[static_cast<std::size_t>(l)], erwartet.Urteile[static_cast<std::size_t>(l)])
                << "Liste " << l;

        EXPECT_EQ(reader.Plakettenfreigabe(), b.Plakettenfreigabe);
        bool maengelBehobenGefunden = false;
        EXPECT_EQ(reader.MaengelBehoben(maengelBehobenGefunden), b.MaengelBehoben);
        EXPECT_EQ(maengelBehobenGefunden, b.maengelBehobenGefunden);
        EXPECT_EQ(w.Funktionspruefung(), b.Funktionspruefung);
        EXPECT_EQ(w.Sichtmangel(), b.Sichtmangel);
    }
}
