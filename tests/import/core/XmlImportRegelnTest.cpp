// The reading rules of the result file reader on small hand-written documents.
#include "import/core/ImportFehler.h"
#include "import/core/XmlImport.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

namespace {

using L = Urteilsliste;

// Both texts are inserted by one call of arg, so a percent sign with a digit inside innen is not
// taken for a placeholder. The version decides how some OBD values are read, which is why tests
// can replace the default.
QString datei(const QString& innen, const QString& version = QStringLiteral("5.0"))
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RESULTS VERSION=\"%1\">%2</RESULTS>")
        .arg(version, innen);
}

// The attribute text is inserted directly behind the closing quote of METHOD, so it has to bring
// its own leading space, as in " MODE=\"DEMO\"".
QString lauf(const QString& methode, const QString& innen, const QString& attribute = {})
{
    return QStringLiteral("<RESULT OBJECT=\"EMISSION\" METHOD=\"%1\"%3>%2</RESULT>").arg(methode, innen, attribute);
}

// Puts the verdict code in the RESULT attribute and leaves the element without text. Tests that
// need text, a TYPE or a missing VALUE write the element by hand.
QString messung(const QString& objekt, const QString& result)
{
    return QStringLiteral("<MEAS OBJECT=\"%1\"><VALUE RESULT=\"%2\"/></MEAS>").arg(objekt, result);
}

// The element name can be changed because the repaired-defects pass looks for DEFECT instead of
// SECTION. Calls can be nested to build such a pass.
QString abschnitt(const QString& objekt, const QString& innen, const QString& name = QStringLiteral("SECTION"))
{
    return QStringLiteral("<%3 OBJECT=\"%1\">%2</%3>").arg(objekt, innen, name);
}

// Holds the record by value, so it stays valid after the reader inside lesen is gone.
struct Gelesen
{
    // Laden is expected to return 0, 1 or 2 in these tests, so -1 cannot be mistaken for a result.
    int ergebnis = -1;
    bool nachbesserungGefunden = false;
    Pruefnachweis werte;
};

// Uses the overload of Laden that takes bytes, so no file is needed. An ImportFehler is not caught
// here and fails the calling test; documents that are meant to fail go through fehlerBeim.
Gelesen lesen(const QString& xml, const QString& datumformat = QStringLiteral("dmy"))
{
    TXmlImport reader(datumformat);
    Gelesen g;
    // The bytes must be UTF-8 because datei declares that encoding in the first line of the
    // document.
    g.ergebnis = reader.Laden(xml.toUtf8(), QStringLiteral("t.xml"), 1, g.nachbesserungGefunden);
    g.werte = reader.Werte();
    return g;
}

// Entry e of list l as read from a document.
int eintrag(const Gelesen& g, L l, int e = 0)
{
    return g.werte.liste(l)[static_cast<std::size_t>(e)];
}

// Stops at the first entry that holds a verdict, whether passed or failed.
bool alleOhneUrteil(const Pruefnachweis& w)
{
    for (const Pruefnachweis::Liste& liste : w.Urteile)
        for (int u : liste)
            if (u != Urteil::NichtAngegeben)
                return false;
    return true;
}

// Returns the message of the error, or the text "kein Fehler" if loading succeeds, so that a
// comparison with an expected message fails visibly instead of passing.
QString fehlerBeim(const QByteArray& inhalt)
{
    TXmlImport reader(QStringLiteral("dmy"));
    // Preset to true on purpose: the check in the handler then proves that Laden clears the flag
    // before it throws. With false it would prove nothing.
    bool nachbesserung = true;
    try {
        reader.Laden(inhalt, QStringLiteral("f.xml"), 1, nachbesserung);
    } catch (const ImportFehler& fehler) {
        EXPECT_FALSE(nachbesserung);
        return fehler.message();
    }
    return QStringLiteral("kein Fehler");
}

// The shortest content that gives a SMOKE run a verdict: code 1 for CUTOFF_SPEED ends up as 1 in
// L::Abregeldrehzahl.
const QString cutoffGut = abschnitt(QStringLiteral("CONDITIONING"), messung(QStringLiteral("CUTOFF_SPEED"), "1"));

} // namespace

// One or two emission runs load with 1, a third run or a demo run gives 0, and a document without
// an emission run gives 2.
TEST(XmlImportRegeln, LoadResultByEmissionRuns)
{
    const QString smoke = lauf(QStringLiteral("SMOKE"), cutoffGut);
    struct Fall
    {
        const char* name;
        QString innen;
        int ergebnis;
        bool emissionGefunden;
    };
    // Three runs still leave EmissionGefunden true, while a demo run leaves it false even when a
    // normal run came before it. A run with an unknown method counts as a run. The row with
    // RESULTS shows that the run element needs its exact name, unlike the elements inside a run.
    const std::vector<Fall> faelle = {
        {"one run", smoke, 1, true},
        {"two runs", smoke + smoke, 1, true},
        {"three runs", smoke + smoke + smoke, 0, true},
        {"demo first", lauf(QStringLiteral("SMOKE"), cutoffGut, QStringLiteral(" MODE=\"DEMO\"")) + smoke, 0, false},
        {"demo after a run", smoke + lauf(QStringLiteral("SMOKE"), {}, QStringLiteral(" MODE=\"DEMO\"")), 0, false},
        {"no emission result",
         QStringLiteral("<RESULT OBJECT=\"BRAKES\" METHOD=\"SMOKE\">%1</RESULT>").arg(cutoffGut), 2, false},
        {"nothing at all", {}, 2, false},
        {"element name must be exactly RESULT",
         QStringLiteral("<RESULTS OBJECT=\"EMISSION\" METHOD=\"SMOKE\">%1</RESULTS>").arg(cutoffGut), 2, false},
        {"unknown method only", lauf(QStringLiteral("STEAM"), cutoffGut), 1, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Gelesen g = lesen(datei(f.innen));
        EXPECT_EQ(g.ergebnis, f.ergebnis);
        EXPECT_EQ(g.werte.EmissionGefunden, f.emissionGefunden);
    }

    // The second run does not overwrite the first: its verdict goes into entry 1 of the same list.
    const Gelesen zwei = lesen(datei(smoke + smoke));
    EXPECT_EQ(eintrag(zwei, L::Abregeldrehzahl, 0), 1);
    EXPECT_EQ(eintrag(zwei, L::Abregeldrehzahl, 1), 1);
    // A load result of 1 does not promise any verdicts, since an unknown method reads none. After
    // a demo run the verdicts of a normal run that follows are not taken over either.
    EXPECT_TRUE(alleOhneUrteil(lesen(datei(lauf(QStringLiteral("STEAM"), cutoffGut))).werte));
    EXPECT_TRUE(alleOhneUrteil(lesen(datei(lauf(QStringLiteral("SMOKE"), {}, QStringLiteral(" MODE=\"DEMO\"")) +
                                           smoke)).werte));
}

// The vehicle type is found without regard to letter case, but the verdicts are read only for the
// exact method name. Both measurements carry code 2, which would show up as 0 if they were read,
// so the final check is not met by accident. The operator's name in the header does not depend on
// the method.
TEST(XmlImportRegeln, MethodInLowerCaseGivesTheVehicleTypeButNoVerdicts)
{
    const QString innen = abschnitt(QStringLiteral("VISUAL_INSPECTION"), messung(QStringLiteral("VISUAL_INSPECTION"), "2"))
                          + abschnitt(QStringLiteral("FAST_IDLE"), messung(QStringLiteral("LAMBDA"), "2"))
                          + QStringLiteral("<HEADER><RESPONSIBLE_OPERATOR><NAME>Eva</NAME></RESPONSIBLE_OPERATOR></HEADER>");
    const Gelesen g = lesen(datei(lauf(QStringLiteral("gas_cl_catalyst"), innen)));
    EXPECT_EQ(g.ergebnis, 1);
    EXPECT_EQ(g.werte.Methode, QStringLiteral("gas_cl_catalyst"));
    EXPECT_EQ(g.werte.Fahrzeugart, QStringLiteral("Otto mit G-Kat"));
    EXPECT_EQ(g.werte.NichtPruefbarOBD, 0);
    EXPECT_EQ(g.werte.Pruefer, QStringLiteral("Eva"));
    EXPECT_TRUE(alleOhneUrteil(g.werte));
}

// The weight decides at a limit of 3500, which itself still belongs to the lower class: 3500 gives
// "bis", 3501 gives "über". NichtPruefbarOBD becomes 0 once the class of a diesel without OBD is
// known and stays open otherwise.
TEST(XmlImportRegeln, DieselTypeByWeight)
{
    struct Fall
    {
        const char* methode;
        const char* daten;
        const char* fahrzeugart;
        std::optional<int> nichtPruefbarOBD;
    };
    // A weight of 0 or one that is no number gives way to DIESEL_GT_35. A negative weight does
    // not: -5 beside a flag of 0 leaves the class open. The flag itself counts only as 0 or 1, so
    // "ja" leaves the class open as well. With OBD, NichtPruefbarOBD stays empty whether or not
    // the class is known.
    const std::vector<Fall> faelle = {
        {"SMOKE", "<TOTAL_WEIGHT_MAX>3500</TOTAL_WEIGHT_MAX>", "Diesel bis 3,5 t. zul.ges.Gew.", 0},
        {"SMOKE", "<TOTAL_WEIGHT_MAX>1</TOTAL_WEIGHT_MAX>", "Diesel bis 3,5 t. zul.ges.Gew.", 0},
        {"SMOKE_TURBO", "<TOTAL_WEIGHT_MAX>3501</TOTAL_WEIGHT_MAX>", "Diesel über 3,5 t. zul.ges.Gew.", 0},
        {"SMOKE", "<DIESEL_GT_35>1</DIESEL_GT_35>", "Diesel über 3,5 t. zul.ges.Gew.", 0},
        {"SMOKE", "<DIESEL_GT_35>0</DIESEL_GT_35>", "Diesel bis 3,5 t. zul.ges.Gew.", 0},
        {"SMOKE", "<TOTAL_WEIGHT_MAX>0</TOTAL_WEIGHT_MAX><DIESEL_GT_35>1</DIESEL_GT_35>",
         "Diesel über 3,5 t. zul.ges.Gew.", 0},
        {"SMOKE", "<TOTAL_WEIGHT_MAX>schwer</TOTAL_WEIGHT_MAX><DIESEL_GT_35>0</DIESEL_GT_35>",
         "Diesel bis 3,5 t. zul.ges.Gew.", 0},
        {"SMOKE", "<TOTAL_WEIGHT_MAX>-5</TOTAL_WEIGHT_MAX><DIESEL_GT_35>0</DIESEL_GT_35>",
         "Diesel (bitte zul. ges. Gew. wählen)", std::nullopt},
        {"SMOKE", "<DIESEL_GT_35>ja</DIESEL_GT_35>", "Diesel (bitte zul. ges. Gew. wählen)", std::nullopt},
        {"SMOKE", "", "Diesel (bitte zul. ges. Gew. wählen)", std::nullopt},
        {"SMOKE_OBD", "<TOTAL_WEIGHT_MAX>2000</TOTAL_WEIGHT_MAX>", "Diesel bis 3,5 t. zul.ges.Gew. mit OBD",
         std::nullopt},
        {"smoke_obd", "<DIESEL_GT_35>1</DIESEL_GT_35>", "Diesel über 3,5 t. zul.ges.Gew. mit OBD", std::nullopt},
        {"SMOKE_OBD", "", "Diesel OBD (bitte zul. ges. Gew. wählen)", std::nullopt},
    };
    for (const Fall& f : faelle) {
        // Needs the std::string, because two plain character pointers cannot be added.
        SCOPED_TRACE(std::string(f.methode) + " " + f.daten);
        const QString kopf = QStringLiteral("<RESULTSHEADER><VEHICLE><DATA>%1</DATA></VEHICLE></RESULTSHEADER>")
                                 .arg(QString::fromUtf8(f.daten));
        // The run itself is empty: the vehicle type comes from the method and the header alone.
        const Gelesen g = lesen(datei(kopf + lauf(QString::fromLatin1(f.methode), {})));
        EXPECT_EQ(g.werte.Fahrzeugart, QString::fromUtf8(f.fahrzeugart));
        EXPECT_EQ(g.werte.NichtPruefbarOBD, f.nichtPruefbarOBD);
    }
}

// Only code 1 is a pass; 2, 3, 5 and 7 are failures, and everything else counts as no verdict.
TEST(XmlImportRegeln, VerdictCodes)
{
    struct Fall
    {
        const char* value;
        int urteil;
    };
    // The attribute is compared without trimming, so " 1" gives -1. The element text is not used
    // in place of a missing attribute, and a measurement without any VALUE also gives -1.
    const std::vector<Fall> faelle = {
        {"<VALUE RESULT=\"1\"/>", 1},  {"<VALUE RESULT=\"2\"/>", 0},  {"<VALUE RESULT=\"3\"/>", 0},
        {"<VALUE RESULT=\"5\"/>", 0},  {"<VALUE RESULT=\"7\"/>", 0},  {"<VALUE RESULT=\"0\"/>", -1},
        {"<VALUE RESULT=\"4\"/>", -1}, {"<VALUE RESULT=\"6\"/>", -1}, {"<VALUE RESULT=\" 1\"/>", -1},
        {"<VALUE RESULT=\"\"/>", -1},  {"<VALUE>1</VALUE>", -1},      {"", -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.value);
        // The whole VALUE element varies between the rows, up to leaving it out, so messung cannot
        // be used here.
        const QString innen = abschnitt(QStringLiteral("CONDITIONING"),
                                        QStringLiteral("<MEAS OBJECT=\"CUTOFF_SPEED\">%1</MEAS>").arg(QLatin1String(f.value)));
        EXPECT_EQ(eintrag(lesen(datei(lauf(QStringLiteral("SMOKE"), innen))), L::Abregeldrehzahl), f.urteil);
    }
}

// Element names match when they begin with the expected name: SECTIONS, MEASURE, VALUES, HEADERS
// and NAMES are all accepted. The OBJECT attribute must match exactly. The lower-case section
// carries code 2, so it would turn the idle speed into 0 if it were read.
TEST(XmlImportRegeln, ChildrenAreFoundByTheBeginningOfTheirName)
{
    const QString innen = QStringLiteral(
        "<SECTIONS OBJECT=\"CONDITIONING\"><MEASURE OBJECT=\"CUTOFF_SPEED\"><VALUES RESULT=\"2\"/></MEASURE></SECTIONS>"
        "<SECTION OBJECT=\"conditioning\"><MEAS OBJECT=\"IDLE_SPEED\"><VALUE RESULT=\"2\"/></MEAS></SECTION>"
        "<HEADERS><RESPONSIBLE_OPERATOR_2><NAMES>Ute</NAMES></RESPONSIBLE_OPERATOR_2></HEADERS>");
    const Gelesen g = lesen(datei(lauf(QStringLiteral("SMOKE"), innen)));
    EXPECT_EQ(eintrag(g, L::Abregeldrehzahl), 0);
    EXPECT_EQ(eintrag(g, L::Leerlaufdrehzahl), -1) << "OBJECT compares letter case";
    EXPECT_EQ(g.werte.Pruefer, QStringLiteral("Ute"));
}

// The entry number is shared by the lists of a run. The second LAMBDA moves it from 0 to 1, and
// the CO and CLOSED_LOOP_CTRL readings that follow go into entry 1 although they are the first of
// their kind. The repaired-defects pass then begins at entry 2.
TEST(XmlImportRegeln, FurtherReadingsMoveOnToTheNextEntry)
{
    const QString fastIdle = abschnitt(QStringLiteral("FAST_IDLE"),
                                       messung(QStringLiteral("LAMBDA"), "1") + messung(QStringLiteral("LAMBDA"), "2")
                                           + messung(QStringLiteral("CO"), "1"));
    const QString regelkreis =
        abschnitt(QStringLiteral("CLOSED_LOOP_CTRL"), messung(QStringLiteral("CLOSED_LOOP_CTRL"), "1"));
    // Contains one DEFECT and one SECTION, so that the test can tell which of the two element
    // names the pass reads.
    const QString nachbesserung = abschnitt(
        QStringLiteral("REPAIRED_DEFECTS"),
        abschnitt(QStringLiteral("FAST_IDLE"), messung(QStringLiteral("LAMBDA"), "1"), QStringLiteral("DEFECT"))
            + abschnitt(QStringLiteral("CLOSED_LOOP_CTRL"), messung(QStringLiteral("CLOSED_LOOP_CTRL"), "2"),
                        QStringLiteral("SECTION")));
    const Gelesen g = lesen(datei(lauf(QStringLiteral("GAS_CL_CATALYST"), fastIdle + regelkreis + nachbesserung)));

    EXPECT_EQ(g.ergebnis, 1);
    EXPECT_TRUE(g.nachbesserungGefunden);
    EXPECT_TRUE(g.werte.Nachbesserung);
    // The entries 1, 0, 1 combine to 0: the passed reading of the repaired-defects pass does not
    // cancel the earlier failed one.
    EXPECT_EQ(g.werte.Lambda(), 0);
    EXPECT_EQ(eintrag(g, L::Lambda, 0), 1);
    EXPECT_EQ(eintrag(g, L::Lambda, 1), 0);
    EXPECT_EQ(eintrag(g, L::COErhoehterLeerlauf, 1), 1);
    EXPECT_EQ(eintrag(g, L::Regelkreis, 1), 1);
    EXPECT_EQ(eintrag(g, L::Lambda, 2), 1) << "the repaired-defects pass reads DEFECT elements";
    EXPECT_EQ(eintrag(g, L::Regelkreis, 2), -1) << "and no SECTION elements";
}

// The limit of nine applies to readings that move on to a new entry and also to readings that are
// folded into one. The tenth reading makes the load fail as a whole.
TEST(XmlImportRegeln, MoreThanNineReadingsFailTheFile)
{
    // Repeats the measurement inside a single section, which fills one entry after the other: nine
    // readings occupy entries 0 to 8.
    auto lambdas = [](int anzahl) {
        QString m;
        for (int i = 0; i < anzahl; ++i)
            m += messung(QStringLiteral("LAMBDA"), "1");
        return datei(lauf(QStringLiteral("GAS_CL_CATALYST"), abschnitt(QStringLiteral("FAST_IDLE"), m)));
    };
    // Repeats the section instead, each with one CO reading. These readings are folded into entry
    // 0 but are still counted.
    auto cos = [](int anzahl) {
        QString a;
        // Only the ninth reading fails. An entry 0 of 0 therefore proves that the last permitted
        // reading was still taken into account.
        for (int i = 0; i < anzahl; ++i)
            a += abschnitt(QStringLiteral("NATURAL_IDLE"), messung(QStringLiteral("CO"), i == 8 ? "2" : "1"));
        return datei(lauf(QStringLiteral("GAS"), a));
    };
    const QString zuViele = QStringLiteral("Mehr als 9 Prüfwerte für eine Prüfposition");

    EXPECT_EQ(eintrag(lesen(lambdas(9)), L::Lambda, 8), 1);
    EXPECT_EQ(fehlerBeim(lambdas(10).toUtf8()), zuViele);
    const Gelesen neun = lesen(cos(9));
    EXPECT_EQ(eintrag(neun, L::COLeerlauf, 0), 0) << "nine readings folded into one entry";
    EXPECT_EQ(fehlerBeim(cos(10).toUtf8()), zuViele);
}

// Each of the two verdicts is combined from a pair: ignition point from IGN_POINT and ALTERNATIV,
// dwell from DWELL_ANGLE and DWELL_RATIO. One failed member makes the pair 0, whichever of the two
// it is.
TEST(XmlImportRegeln, IgnitionPointAndDwell)
{
    struct Fall
    {
        const char* ign;
        const char* alternativ;
        const char* winkel;
        const char* verhaeltnis;
        int zuendzeitpunkt;
        int schliesswinkel;
    };
    // Code 4 stands for a measurement that is present but has no verdict, nullptr for one that is
    // absent. Both let the other member decide: 4 beside 1 gives 1. If neither member has a
    // verdict, the result is -1.
    const std::vector<Fall> faelle = {
        {"2", "1", "1", "2", 0, 0},   {"1", "2", "2", "1", 0, 0},   {"4", "1", "1", nullptr, 1, 1},
        {"1", "4", nullptr, "1", 1, 1}, {nullptr, nullptr, "4", "4", -1, -1}, {"4", "4", nullptr, nullptr, -1, -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.zuendzeitpunkt << f.schliesswinkel);
        QString messungen;
        // Every pair must have the same type, or the braced list could not be looped over.
        // Deduction turns both the literals and the members into character pointers, which ensures
        // that.
        for (const auto& [objekt, result] : {std::pair{"IGN_POINT", f.ign}, std::pair{"ALTERNATIV", f.alternativ},
                                             std::pair{"DWELL_ANGLE", f.winkel}, std::pair{"DWELL_RATIO", f.verhaeltnis}})
            if (result)
                messungen += messung(QLatin1String(objekt), QLatin1String(result));
        const Gelesen g = lesen(datei(lauf(QStringLiteral("GAS"), abschnitt(QStringLiteral("CONDITIONING"), messungen))));
        EXPECT_EQ(eintrag(g, L::Zuendzeitpunkt), f.zuendzeitpunkt);
        EXPECT_EQ(eintrag(g, L::Schliesswinkel), f.schliesswinkel);
    }
}

// Within one measurement an average makes the reader ignore a delta. A delta in a measurement of
// its own is combined with the average read before: 1 and 2 give 0.
TEST(XmlImportRegeln, Opacity)
{
    struct Fall
    {
        const char* name;
        const char* messungen;
        int urteil;
    };
    // A later average replaces the earlier one, so 2 followed by 1 ends as a pass. This differs
    // from the repeated CO readings above, where a failure remains.
    const std::vector<Fall> faelle = {
        {"average only", R"(<MEAS OBJECT="OPACITY"><VALUE TYPE="AVG" RESULT="1"/></MEAS>)", 1},
        {"delta ignored beside an average",
         R"(<MEAS OBJECT="OPACITY"><VALUE TYPE="DELTA" RESULT="2"/><VALUE TYPE="AVG" RESULT="1"/></MEAS>)", 1},
        {"average and delta of two measurements folded",
         R"(<MEAS OBJECT="OPACITY"><VALUE TYPE="AVG" RESULT="1"/></MEAS>)"
         R"(<MEAS OBJECT="OPACITY"><VALUE TYPE="DELTA" RESULT="2"/></MEAS>)",
         0},
        {"later average overwrites",
         R"(<MEAS OBJECT="OPACITY"><VALUE TYPE="AVG" RESULT="2"/></MEAS>)"
         R"(<MEAS OBJECT="OPACITY"><VALUE TYPE="AVG" RESULT="1"/></MEAS>)",
         1},
        {"other objects", R"(<MEAS OBJECT="SMOKE"><VALUE TYPE="AVG" RESULT="2"/></MEAS>)", -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString innen = abschnitt(QStringLiteral("GAS_BLAST"), QString::fromLatin1(f.messungen));
        EXPECT_EQ(eintrag(lesen(datei(lauf(QStringLiteral("SMOKE"), innen))), L::Truebungswert), f.urteil);
    }
}

// The steps of the OBD section feed three lists and can also change the OBD check itself. A failed
// step sets the check to 0, even if the summary reports a pass, while a passed step does not raise
// it from -1.
TEST(XmlImportRegeln, ObdReadersOfSmokeObd)
{
    struct Fall
    {
        const char* name;
        // Selects how the performed tests are read: "4.9" goes by the digits in the element text,
        // "5.0" by the RESULT attribute.
        const char* version;
        const char* obd;
        int obdPruefung;
        int fehlerspeicher;
        int pruefbereitschaft;
        int sondentest;
        // Belongs to the record, not to the out-parameter of Laden: a failed probe signal sets it
        // although no repaired-defects section exists, and the out-parameter stays false.
        bool nachbesserung;
    };
    // A trouble count passes only as the number 0; 2 or "keine" fails it. A verdict in RESULT
    // takes precedence over the number, and here " 1 " is trimmed, unlike in VerdictCodes. Code 0
    // for the performed tests means failed, although elsewhere it means no verdict. In the old
    // format a text of zeros passes, unless the supported tests are all zeros too; a 1 among the
    // digits fails even beside RESULT="1".
    const std::vector<Fall> faelle = {
        {"trouble count as number 0", "5.0",
         R"(<STEP OBJECT="TROUBLE_CODES"><MEAS OBJECT="COUNT"><VALUE> 0 </VALUE></MEAS></STEP>)", -1, 1, -1, -1,
         false},
        {"failed trouble count downgrades the OBD check", "5.0",
         R"(<STEP OBJECT="TROUBLE_CODES"><MEAS OBJECT="COUNT"><VALUE>2</VALUE></MEAS></STEP>)", 0, 0, -1, -1, false},
        {"trouble count not a number", "5.0",
         R"(<STEP OBJECT="TROUBLE_CODES"><MEAS OBJECT="COUNT"><VALUE>keine</VALUE></MEAS></STEP>)", 0, 0, -1, -1,
         false},
        {"trouble count verdict wins over the number", "5.0",
         R"(<STEP OBJECT="TROUBLE_CODES"><MEAS OBJECT="COUNT"><VALUE RESULT=" 1 ">4</VALUE></MEAS></STEP>)", -1, 1,
         -1, -1, false},
        {"failed trouble count turns a passed OBD check into failed", "5.0",
         R"(<SUMMARY><MEAS OBJECT="OBD_CTRL"><VALUE RESULT="1"/></MEAS></SUMMARY>)"
         R"(<STEP OBJECT="TROUBLE_CODES"><MEAS OBJECT="COUNT"><VALUE RESULT="2"/></MEAS></STEP>)",
         0, 0, -1, -1, false},
        {"OBD check failed by its trouble-code step", "5.0",
         R"(<STEP OBJECT="TROUBLE_CODES"><MEAS OBJECT="COUNT"><VALUE RESULT="2"/></MEAS></STEP>)", 0, 0, -1, -1,
         false},
        {"passed steps leave the OBD check open", "5.0",
         R"(<STEP OBJECT="PROBE_TEST"><MEAS OBJECT="PROBE_SIGNAL"><VALUE RESULT="1"/></MEAS></STEP>)", -1, -1, -1, 1,
         false},
        {"failed probe signal", "5.0",
         R"(<STEP OBJECT="PROBE_TEST"><MEAS OBJECT="SPEED"><VALUE RESULT="1"/></MEAS>)"
         R"(<MEAS OBJECT="PROBE_SIGNAL"><VALUE RESULT="3"/></MEAS></STEP>)",
         0, -1, -1, 0, true},
        {"probe signal needs the exact name MEAS", "5.0",
         R"(<STEP OBJECT="PROBE_TEST"><MEASX OBJECT="PROBE_SIGNAL"><VALUE RESULT="1"/></MEASX></STEP>)", -1, -1, -1,
         -1, false},
        {"readiness failed by the performed tests", "5.0",
         R"(<STEP OBJECT="READINESS"><MEAS OBJECT="PERFORMED_TESTS"><VALUE RESULT="0"/></MEAS></STEP>)"
         R"(<SUMMARY><MEAS OBJECT="OBD_CTRL"><VALUE RESULT="1"/></MEAS></SUMMARY>)",
         0, -1, 0, -1, false},
        {"readiness by its summary", "5.0",
         R"(<STEP OBJECT="READINESS"><SUMMARY><MEAS OBJECT="READINESS"><VALUE RESULT="1"/></MEAS></SUMMARY></STEP>)",
         -1, -1, 1, -1, false},
        {"old format: no tests performed", "4.9",
         R"(<STEP OBJECT="READINESS"><MEAS OBJECT="PERFORMED_TESTS"><VALUE>00000000000</VALUE></MEAS></STEP>)", -1,
         -1, 1, -1, false},
        {"old format: none performed and none supported", "4.9",
         R"(<STEP OBJECT="READINESS"><MEAS OBJECT="PERFORMED_TESTS"><VALUE>00000000000</VALUE></MEAS>)"
         R"(<MEAS OBJECT="SUPPORTED_TESTS"><VALUE>00000000000</VALUE></MEAS></STEP>)",
         0, -1, 0, -1, false},
        {"old format: tests still open", "4.9",
         R"(<STEP OBJECT="READINESS"><MEAS OBJECT="PERFORMED_TESTS"><VALUE RESULT="1">00100000000</VALUE></MEAS></STEP>)",
         0, -1, 0, -1, false},
        {"new format ignores the text", "5.0",
         R"(<STEP OBJECT="READINESS"><MEAS OBJECT="PERFORMED_TESTS"><VALUE RESULT="1">00100000000</VALUE></MEAS></STEP>)",
         -1, -1, 1, -1, false},
        {"a failed readiness step ends the reader", "5.0",
         R"(<STEP OBJECT="READINESS"><MEAS OBJECT="PERFORMED_TESTS"><VALUE RESULT="2"/></MEAS></STEP>)"
         R"(<STEP OBJECT="READINESS"><MEAS OBJECT="PERFORMED_TESTS"><VALUE RESULT="1"/></MEAS></STEP>)",
         0, -1, 0, -1, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The steps and the summary are placed directly into the OBD_CTRL section; whether a step
        // or the summary comes first does not matter for the downgrade, as the rows contain both
        // orders.
        const QString innen = abschnitt(QStringLiteral("OBD_CTRL"), QString::fromLatin1(f.obd));
        const Gelesen g = lesen(datei(lauf(QStringLiteral("SMOKE_OBD"), innen), QString::fromLatin1(f.version)));
        EXPECT_EQ(eintrag(g, L::OBDPruefung), f.obdPruefung);
        EXPECT_EQ(eintrag(g, L::Fehlerspeicher), f.fehlerspeicher);
        EXPECT_EQ(eintrag(g, L::Pruefbereitschaft), f.pruefbereitschaft);
        EXPECT_EQ(eintrag(g, L::Sondentest), f.sondentest);
        EXPECT_EQ(g.werte.Nachbesserung, f.nachbesserung);
        EXPECT_FALSE(g.nachbesserungGefunden);
    }
}

// For the OBD methods the general entry is combined from the visual inspection and the three MIL
// readings. One failure among 1, 2, 1, 1 gives 0, a single pass with the other three absent gives
// 1, and nothing at all gives -1.
TEST(XmlImportRegeln, GeneralVisualInspectionOfObdMethodsCombinesItsParts)
{
    struct Fall
    {
        const char* sicht;
        const char* milStatus;
        const char* milSicht;
        const char* milAnsteuerung;
        int allgemein;
    };
    const std::vector<Fall> faelle = {
        {"1", "2", "1", "1", 0}, {"1", "1", "1", "1", 1}, {nullptr, nullptr, "1", nullptr, 1},
        {"2", nullptr, nullptr, nullptr, 0}, {nullptr, nullptr, nullptr, nullptr, -1},
    };
    // The rule is the same for diesel and petrol, so both methods share one table.
    for (const char* methode : {"SMOKE_OBD", "GAS_OBD_CATALYST"})
        for (const Fall& f : faelle) {
            SCOPED_TRACE(testing::Message() << methode << " " << f.allgemein);
            QString mil;
            for (const auto& [objekt, result] : {std::pair{"MI_STATE", f.milStatus}, std::pair{"MI_VISUAL_INSPECTION", f.milSicht},
                                                 std::pair{"MI_CONTROL", f.milAnsteuerung}})
                if (result)
                    mil += messung(QLatin1String(objekt), QLatin1String(result));
            // The MIL section is written even when it has no measurements, while the visual
            // inspection section is left out altogether. The last row thus also covers an empty
            // section.
            QString innen = abschnitt(QStringLiteral("MIL"), mil);
            if (f.sicht)
                innen += abschnitt(QStringLiteral("VISUAL_INSPECTION"),
                                   messung(QStringLiteral("VISUAL_INSPECTION"), QLatin1String(f.sicht)));
            const Gelesen g = lesen(datei(lauf(QLatin1String(methode), innen)));
            EXPECT_EQ(eintrag(g, L::Sichtmangel), f.allgemein);
        }
}

TEST(XmlImportRegeln, GeneralVisualInspectionIsCombinedInEveryEntry)
{
    // Eight lambda readings move the repaired-defects pass to the last entry; a failed
    // lamp state there must still count as a visual defect.
    QString lambdas;
    // The eight readings occupy entries 0 to 7, so the pass that follows writes to entry 8. With
    // one more reading the limit of nine would be reached before the pass begins.
    for (int i = 0; i < 8; ++i)
        lambdas += messung(QStringLiteral("LAMBDA"), "1");
    const QString innen =
        abschnitt(QStringLiteral("VISUAL_INSPECTION"), messung(QStringLiteral("VISUAL_INSPECTION"), "1"))
        + abschnitt(QStringLiteral("FAST_IDLE"), lambdas)
        + abschnitt(QStringLiteral("REPAIRED_DEFECTS"),
                    abschnitt(QStringLiteral("MIL"), messung(QStringLiteral("MI_STATE"), "2"), QStringLiteral("DEFECT")));
    const Gelesen g = lesen(datei(lauf(QStringLiteral("GAS_OBD_CATALYST"), innen)));
    EXPECT_EQ(eintrag(g, L::MILStatus, 8), 0);
    EXPECT_EQ(eintrag(g, L::Sichtmangel, 0), 1);
    // No visual inspection was read for entry 8; the 0 comes from the failed lamp state alone.
    // Entry 0 keeps its own 1, because entries are combined separately.
    EXPECT_EQ(eintrag(g, L::Sichtmangel, 8), 0);
    // The method reports a defect as 1, the reverse of the entries, and the 0 in the last entry is
    // enough for it.
    EXPECT_EQ(g.werte.Sichtmangel(), 1);
}

// For GAS_CL_CATALYST the value depends on the version and on whether the measurement has a VALUE
// element at all, not on its verdict: an empty VALUE gives 1, a missing one gives 0.
TEST(XmlImportRegeln, ObdNotTestableForPetrolAndDieselWithoutObd)
{
    struct Fall
    {
        const char* methode;
        const char* version;
        const char* mil;
        std::optional<int> nichtPruefbarOBD;
    };
    // The version "5" is not treated like "5.0" and gives 0. The SMOKE row has no weight in a
    // header, so its vehicle class is open, the same condition under which DieselTypeByWeight
    // expects an empty value. GAS leaves the value empty as well.
    const std::vector<Fall> faelle = {
        {"GAS_CL_CATALYST", "5.0", R"(<MEAS OBJECT="MI_VISUAL_INSPECTION"><VALUE/></MEAS>)", 1},
        {"GAS_CL_CATALYST", "5.0", R"(<MEAS OBJECT="MI_VISUAL_INSPECTION"/>)", 0},
        {"GAS_CL_CATALYST", "4.0", R"(<MEAS OBJECT="MI_VISUAL_INSPECTION"><VALUE RESULT="1"/></MEAS>)", 0},
        {"GAS_CL_CATALYST", "5", R"(<MEAS OBJECT="MI_VISUAL_INSPECTION"><VALUE RESULT="1"/></MEAS>)", 0},
        {"SMOKE", "10.0", R"(<MEAS OBJECT="MI_VISUAL_INSPECTION"><VALUE RESULT="1"/></MEAS>)", std::nullopt},
        {"GAS", "5.0", R"(<MEAS OBJECT="MI_VISUAL_INSPECTION"><VALUE RESULT="1"/></MEAS>)", std::nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.methode) + " " + f.version + " " + f.mil);
        const QString innen = abschnitt(QStringLiteral("MIL"), QString::fromLatin1(f.mil));
        const Gelesen g = lesen(datei(lauf(QString::fromLatin1(f.methode), innen), QString::fromLatin1(f.version)));
        EXPECT_EQ(g.werte.NichtPruefbarOBD, f.nichtPruefbarOBD);
    }
}

// The registration date comes first, then the flag for registration from 2006 on, then the
// production date. Whatever cannot be settled gives an empty text.
TEST(XmlImportRegeln, FirstRegistration)
{
    struct Fall
    {
        const char* daten;
        const char* produktion;
        const char* format;
        const char* erstzulassung;
    };
    // A date with only month and year becomes the first of that month: 03.2006 gives 01.03.2006.
    // The flag yields the days on either side of the limit, 31.12.2005 for 0 and 01.01.2006 for 1,
    // and nothing for 2. A production date counts only if it is complete and late enough:
    // 17.08.2007 gives 01.01.2006, while 17.08.2005 and 08.2007 give nothing.
    const std::vector<Fall> faelle = {
        {"<REGISTRATION_DATE>03.2006</REGISTRATION_DATE>", "", "dmy", "01.03.2006"},
        {"<REGISTRATION_DATE>2005-11-30</REGISTRATION_DATE>", "", "ymd", "30.11.2005"},
        {"<REGISTRATION_DATE></REGISTRATION_DATE><REGISTRATION_FROM_2006-01-01>0</REGISTRATION_FROM_2006-01-01>", "",
         "dmy", "31.12.2005"},
        {"<REGISTRATION_FROM_2006-01-01>1</REGISTRATION_FROM_2006-01-01>", "01.01.1990", "dmy", "01.01.2006"},
        {"<REGISTRATION_FROM_2006-01-01>2</REGISTRATION_FROM_2006-01-01>", "", "dmy", ""},
        {"", "<PRODUCTIONDATE>17.08.2007</PRODUCTIONDATE>", "dmy", "01.01.2006"},
        {"", "<PRODUCTIONDATE>17.08.2005</PRODUCTIONDATE>", "dmy", ""},
        {"", "<PRODUCTIONDATE>08.2007</PRODUCTIONDATE>", "dmy", ""},
        {"", "", "dmy", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.daten) + f.produktion);
        // The placeholders follow the numbers, not their place in the text: the first argument
        // goes into DATA although IDENT stands before it.
        const QString kopf =
            QStringLiteral("<RESULTSHEADER><VEHICLE><IDENT>%2</IDENT><DATA>%1</DATA></VEHICLE></RESULTSHEADER>")
                .arg(QString::fromLatin1(f.daten), QString::fromLatin1(f.produktion));
        const Gelesen g = lesen(datei(kopf + lauf(QStringLiteral("GAS"), {})), QString::fromLatin1(f.format));
        EXPECT_EQ(g.werte.Erstzulassung, QString::fromLatin1(f.erstzulassung));
    }
}

// MaengelBehoben reads code 3 as 1, whereas the verdict lists treat the same code as a failure.
TEST(XmlImportRegeln, RepairedDefectsOfTheDefectsSection)
{
    struct Fall
    {
        const char* messungen;
        int ergebnis;
        bool gefunden;
    };
    // REPAIRED_DEFECTS_NO5 has precedence as soon as it has a VALUE: its code 2 gives -1 although
    // REPAIRED_DEFECTS beside it holds 3. Without a VALUE the other measurement is used. The flag
    // reports that a VALUE exists, even an empty one, so true can come with -1.
    const std::vector<Fall> faelle = {
        {R"(<MEAS OBJECT="REPAIRED_DEFECTS_NO5"><VALUE RESULT="3"/></MEAS>)", 1, true},
        {R"(<MEAS OBJECT="REPAIRED_DEFECTS"><VALUE RESULT="3"/></MEAS>)", 1, true},
        {R"(<MEAS OBJECT="REPAIRED_DEFECTS_NO5"><VALUE RESULT="2"/></MEAS>)"
         R"(<MEAS OBJECT="REPAIRED_DEFECTS"><VALUE RESULT="3"/></MEAS>)",
         -1, true},
        {R"(<MEAS OBJECT="REPAIRED_DEFECTS_NO5"/><MEAS OBJECT="REPAIRED_DEFECTS"><VALUE/></MEAS>)", -1, true},
        {R"(<MEAS OBJECT="REPAIRED_DEFECTS_NO5"/>)", -1, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.messungen);
        const QByteArray xml =
            datei(lauf(QStringLiteral("GAS"), abschnitt(QStringLiteral("DEFECTS"), QString::fromLatin1(f.messungen))))
                .toUtf8();
        // Works without lesen, because MaengelBehoben is asked of the reader itself after loading
        // and lesen hands back only the record.
        TXmlImport reader(QStringLiteral("dmy"));
        bool gefunden = false;
        reader.Laden(xml, QStringLiteral("t.xml"), 1, gefunden);
        EXPECT_FALSE(gefunden) << "the defects section is no repaired-defects pass";
        // The variable is reused as out-parameter. It was just checked to be false, so a true in
        // the next check comes from this call.
        EXPECT_EQ(reader.MaengelBehoben(gefunden), f.ergebnis);
        EXPECT_EQ(gefunden, f.gefunden);
    }
}

// Comparing the whole list also checks that the display is called exactly once per load. The text
// is built from the running number passed to Laden, then test date, vehicle identification and
// licence plate.
TEST(XmlImportRegeln, ReportsProgressWithTheHeaderValues)
{
    QStringList anzeigen;
    // The callback writes to anzeigen by reference, so the list has to be declared before the
    // reader and outlive its use.
    TXmlImport reader(QStringLiteral("dmy"), [&](const QString& text) { anzeigen.append(text); });
    bool nachbesserung = false;
    reader.Laden(QStringLiteral(TARVEX_FIXTURES_DIR "/import/gas_alt_bestanden_latin1.xml"), 7, nachbesserung);
    EXPECT_EQ(anzeigen, QStringList{QStringLiteral("Lese Prüfnachweis 7: 14.02.2008 - WDB1240231A123456 - HH-AB 123")});
}

// One reader loads three documents in a row, from the one with the most verdicts to an empty one,
// so that any value left over from an earlier load would be noticed.
TEST(XmlImportRegeln, ReloadingStartsAfresh)
{
    TXmlImport reader(QStringLiteral("dmy"));
    bool nachbesserung = false;
    reader.Laden(QStringLiteral(TARVEX_FIXTURES_DIR "/import/smoke_obd_neu_nachbesserung.xml"), 1, nachbesserung);
    // Stops the test if the first file did not set the flag, since the checks for clearing it
    // would then prove nothing.
    ASSERT_TRUE(nachbesserung);
    reader.Laden(QStringLiteral(TARVEX_FIXTURES_DIR "/import/gas_alt_bestanden_latin1.xml"), 2, nachbesserung);
    EXPECT_FALSE(nachbesserung);
    EXPECT_FALSE(reader.Werte().Nachbesserung);
    // The second file has no OBD readings, so a verdict here could only come from the first one.
    EXPECT_EQ(reader.Werte().OBDPruefung(), -1);

    // Even a load that finds no emission run and returns 2 must clear the values of the previous
    // file.
    EXPECT_EQ(reader.Laden(datei({}).toUtf8(), QStringLiteral("leer.xml"), 3, nachbesserung), 2);
    const Pruefnachweis leer;
    const Pruefnachweis& w = reader.Werte();
    for (const QString& feld : {w.Methode, w.Fahrzeugart, w.Kennzeichen, w.PruefDatum, w.Erstzulassung, w.Pruefer,
                                w.Bediener, w.Bemerkung})
        EXPECT_TRUE(feld.isEmpty()) << feld.toStdString();
    // Compares all lists at once with those of a fresh record.
    EXPECT_EQ(w.Urteile, leer.Urteile);
    EXPECT_EQ(w.PlaketteJahr, 0);
    // Unset does not look the same everywhere: the overall result returns to -1, the year of the
    // badge to 0.
    EXPECT_EQ(w.Gesamtergebnis, -1);
}

// Errors of the parser come out as "File", the name given to Laden, a line break and the parser's
// text. An error in a value, such as an impossible date, comes out without that prefix.
TEST(XmlImportRegeln, UnreadableFilesRaiseTheParsersText)
{
    // The position is the end of the input: the two tags have 9 and 8 characters, which gives
    // column 17.
    EXPECT_EQ(fehlerBeim("<RESULTS><RESULT>").toStdString(), "File f.xml:\nStart-end tags mismatch at line 1, column 17\n");
    EXPECT_TRUE(fehlerBeim("").startsWith(QStringLiteral("File f.xml:\nNo document element found")));
    // The declared encoding alone leads to the error here; the bytes themselves are plain
    // single-byte text.
    EXPECT_TRUE(fehlerBeim("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>")
                    .startsWith(QStringLiteral("File f.xml:\nunsupported encoding")));
    // The document is well formed, so this error arises only when the reader converts the end of
    // the test to a date: February has no 30th day.
    EXPECT_EQ(fehlerBeim(datei(lauf(QStringLiteral("GAS"), QStringLiteral("<HEADER><END_TEST>30.02.2009</END_TEST></HEADER>")))
                             .toUtf8()),
              QStringLiteral("'30.02.2009' ist kein gültiges Datum"));

    // A missing file can be tried only through the overload that takes a path, so fehlerBeim,
    // which passes bytes, cannot be used.
    TXmlImport reader(QStringLiteral("dmy"));
    bool nachbesserung = false;
    const QString fehlt = QStringLiteral(TARVEX_FIXTURES_DIR "/import/fehlt.xml");
    try {
        reader.Laden(fehlt, 1, nachbesserung);
        // Without this line the test would pass if Laden did not throw, because the check in the
        // handler would simply be skipped.
        ADD_FAILURE() << "no error";
    } catch (const ImportFehler& fehler) {
        // Only the beginning is compared, which leaves open what text follows the fixed part.
        EXPECT_TRUE(fehler.message().startsWith(QStringLiteral("File %1:\ncannot be opened").arg(fehlt)));
    }
}
