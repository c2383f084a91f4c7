/*
 * Checks the numbered reminder steps by what they write to a list. A test describes its cases as
 * rows of data, day and expected lines; the fixture brings the data folder, tarvex.Ini and the
 * settings into that state, runs the step and compares the recorded calls. The day is handed in
 * with each case, so no result depends on the clock. Rows of one test share a data folder and the
 * divisors, and whatever the fixture does not reset carries over to the next row.
 */
#include "wiedervorlage/core/Wiedervorlage.h"

#include "common/Programmkontext.h"
#include "frame/core/CodesDatenordner.h"
#include "frame/core/Einstellungen.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>


namespace {

// What the steps wrote: "|" for the block rule, "<leeren>" and "<update>" for the calls of their name.
class Aufzeichnung : public Wiedervorlageliste
{
public:
    // All four calls append to this one list, so a comparison covers their order as well as their
    // texts.
    QStringList zeilen;
    void Leeren() override { zeilen << QStringLiteral("<leeren>"); }
    void BlockTrennen() override { zeilen << QStringLiteral("|"); }
    void Hinzufuegen(const QString& Eintrag) override { zeilen << Eintrag; }
    void UpdateHinweisAnzeigen() override { zeilen << QStringLiteral("<update>"); }
};

// One case: the data (SQL on the data folder, tarvex.Ini or none, settings), the day and what the step writes.
struct Fall
{
    // Printed when the comparison fails; it tells which row of the table it was.
    const char* name;
    int schritt;
    QDate heute;
    // Statements separated by ";". They are cut at that character without regard to quotes, so a
    // value must not contain one.
    QByteArray sql;
    // {} and std::nullopt both mean that the file does not exist, which is a different case from a
    // file without the key in question.
    std::optional<QByteArray> ini;
    // May be empty; the step then sees the default settings.
    std::function<void(GemeinsameEinstellungen&, Programmkontext&)> einstellen;
    // An empty list demands that the step makes no call at all.
    QStringList erwartet;
};

// GoogleTest builds a new fixture for each test, so changes to the data folder end with the test
// that made them.
class WiedervorlageTest : public ::testing::Test
{
protected:
    CodesDatenordner ordner;

    // Runs each case on the data folder emptied of the rows the steps read.
    void pruefen(std::initializer_list<Fall> faelle)
    {
        // Rows run in the order given, on the same database.
        for (const Fall& f : faelle) {
            // Tables not named here, such as Codes and Abfragen, keep their content. A row that
            // changes one of them changes it for the rows after it too.
            for (const char* tabelle : {"Firma", "Personal", "Geraete", "AUPlaketten", "AURevision",
                                        "AURevisionAntworten", "AUPruefung", "tarveximp"})
                ordner.datenbank.ExecuteDirect(QStringLiteral("DELETE FROM \"%1\"").arg(QLatin1String(tabelle)));
            // Generated statements end with ";", which leaves an empty last piece: three inserts
            // in a row give four pieces, and the blank one is skipped.
            for (const QByteArray& befehl : f.sql.split(';')) {
                if (!befehl.trimmed().isEmpty())
                    ordner.datenbank.ExecuteDirect(QString::fromUtf8(befehl));
            }
            // The previous row may have left its file; without the removal a row without an ini
            // would read that one.
            QFile::remove(ordner.filePath(QStringLiteral("tarvex.Ini")));
            if (f.ini)
                ordner.writeFile(QStringLiteral("tarvex.Ini"), *f.ini);
            // New for each row, so that a setting made by one row does not reach the next. The
            // divisors in teiler are not renewed.
            GemeinsameEinstellungen einstellungen;
            Programmkontext programm;
            programm.Programmverzeichnis = ordner.path() + u'/';
            // Called after the program folder is set and before the step is run, so a row can
            // replace the folder and its change of teiler still reaches the step.
            if (f.einstellen)
                f.einstellen(einstellungen, programm);
            Aufzeichnung liste;
            // Database, context, settings, divisors and day are everything the step is given,
            // besides the list it writes to.
            WiedervorlageSchrittAusfuehren(f.schritt, {ordner.datenbank, programm, einstellungen, teiler, f.heute}, liste);
            // EXPECT and not ASSERT: the remaining rows still run after a mismatch.
            EXPECT_EQ(liste.zeilen, f.erwartet) << f.name;
            ergebnisProgramm = programm;
        }
    }

    // The context as the last row left it, for results that a step stores there and does not write
    // to the list.
    Programmkontext ergebnisProgramm;
    // Keeps its value from row to row until a row's function sets it again.
    HaltbarTeiler teiler;
};

// The day of most cases; the limits in the rows below are counted from it.
const QDate Maerz10(2026, 3, 10);

TEST_F(WiedervorlageTest, StatisticsHandInFromTheSixteenthOfJanuaryForThePreviousYearOnly)
{
    const QStringList erinnerung{"<leeren>", "|", "Abgabe Mängelstatistik",
                                 "Bitte geben Sie die Mängelstatistik 2025 bei Ihrer zuständigen Innung ab.",
                                 "Sie können die Mängelstatistik in der Maske 'Statistik' über 'Senden' elektronisch versenden."};
    pruefen({
        {"15 January", 0, QDate(2026, 1, 15), {}, "[AbgabeMaengelstatistik]\r\n2026=N\r\n", {}, {"<leeren>"}},
        {"16 January", 0, QDate(2026, 1, 16), {}, "[AbgabeMaengelstatistik]\r\n2026=N\r\n", {}, erinnerung},
        {"handed in", 0, QDate(2026, 1, 16), {}, "[AbgabeMaengelstatistik]\r\n2025=y\r\n", {}, {"<leeren>"}},
        {"later in the year", 0, Maerz10, {}, "[AbgabeMaengelstatistik]\r\n2025=N\r\n2024=N\r\n", {}, erinnerung},
        {"no tarvex.Ini", 0, Maerz10, {}, std::nullopt, {}, {"<leeren>"}},
    });
}

// Steps 1 to 3 write a plain line, with neither a rule nor a heading. For the company a record
// alone is not enough: the one that holds just a blank contact person is still asked about.
TEST_F(WiedervorlageTest, MissingMasterDataAskedForWithoutBlocks)
{
    // The AU number is stored in four columns, all filled here, so that this record counts as
    // complete.
    const QByteArray firma = "INSERT INTO Firma (Name, Strasse, PLZ, Ort, AUNummerBundesland, AUNummerHandwerkskammer, "
                             "AUNummerKfzInnung, AUNummerBetrieb) VALUES ('Berg', 'Talweg 3', '50667', 'Bonn', 'NW', '1', "
                             "'23', '4567')";
    pruefen({
        {"no company", 1, Maerz10, {}, {}, {}, {"Bitte geben Sie Ihre Betriebsdaten und Ihre AU-Nummer ein."}},
        {"the empty record of the start", 1, Maerz10, "INSERT INTO Firma (Ansprechpartner) VALUES (' ')", {}, {},
         {"Bitte geben Sie Ihre Betriebsdaten und Ihre AU-Nummer ein."}},
        {"company complete", 1, Maerz10, firma, {}, {}, {}},
        {"no staff", 2, Maerz10, {}, {}, {}, {"Bitte geben Sie das Personal ein, welches die AU-Prüfungen durchführt."}},
        {"staff", 2, Maerz10, "INSERT INTO Personal (Name) VALUES ('Berg')", {}, {}, {}},
        {"no equipment", 3, Maerz10, {}, {}, {}, {"Bitte geben Sie Ihre Prüfgeräte, die Sie für die AU verwenden ein."}},
        {"equipment", 3, Maerz10, "INSERT INTO Geraete (Bezeichnung) VALUES ('AU-Tester')", {}, {}, {}},
    });
}

// Step 4 gives its result twice, as lines in the list and as GeschultesPersonalVorhanden in the
// context. The flag needs both functions to be covered. Without any staff the list stays empty,
// yet the flag is false.
TEST_F(WiedervorlageTest, TrainedStaffFromTheStoredQueries)
{
    // vp and b are the two function flags, naechste the day of the next training. Training due on
    // 10 March still counts on that day; 9 March has expired.
    const auto person = [](const char* name, int vp, int b, const char* naechste) {
        return QByteArray("INSERT INTO Personal (Name, FunktionAUVP, FunktionAUB, SchulungNaechsteDatum) VALUES ('") + name
               + "', " + QByteArray::number(vp) + ", " + QByteArray::number(b) + ", '" + naechste + "');";
    };
    // Also the result when the query for the other function is missing: that check is dropped and
    // this one still reports.
    const QStringList keinVerantwortlicher{"|", "Personal", "Sie haben keine geschulte verantwortliche Person."};
    const QStringList beide{"|", "Personal", "Sie haben keine geschulte verantwortliche Person.",
                            "Sie haben keinen geschulten AU-Beauftragten."};
    // Pairs a case with the flag it must leave, since Fall itself describes the written lines
    // only.
    const struct
    {
        Fall fall;
        bool geschult;
    } faelle[] = {
        {{"no staff", 4, Maerz10, {}, {}, {}, {}}, false},
        {{"both functions trained", 4, Maerz10, person("Berg", 1, 1, "2026-03-10"), {}, {}, {}}, true},
        {{"training expired yesterday", 4, Maerz10, person("Berg", 1, 1, "2026-03-09"), {}, {}, beide}, false},
        {{"only the officer lacks, header once", 4, Maerz10, person("Berg", 1, 0, "2027-01-01") + person("Tal", 0, 0, "2027-01-01"),
          {}, {}, {"|", "Personal", "Sie haben keinen geschulten AU-Beauftragten."}},
         false},
        {{"only the responsible person lacks", 4, Maerz10, person("Berg", 0, 1, "2027-01-01"), {}, {}, keinVerantwortlicher},
         false},
        {{"a missing stored query is skipped", 4, Maerz10,
          person("Berg", 0, 0, "2027-01-01") + "DELETE FROM Abfragen WHERE Name = 'Anzahl geschulte AU-Beauftragte'", {}, {},
          keinVerantwortlicher},
         false},
    };
    // One call per row, because ergebnisProgramm keeps just the last row of a call. The row that
    // deletes a stored query has to remain the last: Abfragen is not refilled between rows, and
    // later ones would run without that query.
    for (const auto& [fall, geschult] : faelle) {
        pruefen({fall});
        EXPECT_EQ(ergebnisProgramm.GeschultesPersonalVorhanden, geschult) << fall.name;
    }
}

// Step 7 warns when the stock of a year is below the threshold: 10 seals at threshold 10 are
// enough, 5 are not, and at threshold 0 an empty stock is silent. Seals of other years do not
// count, so 5 for 2026 stay 5 beside 50 for 2025. From 1 December the next year is checked as
// well, and two warnings share one entry, separated by a line break. In 2009 nothing is written.
TEST_F(WiedervorlageTest, EvidenceSealsOfTheYearAndInDecemberOfTheNext)
{
    // The stock is kept per year, so the year is part of the record.
    const auto siegel = [](int jahr, int anzahl) {
        return "INSERT INTO AUPlaketten (Typ, Art, Anzahl, PlakettenJahr) VALUES ('NS', 'ZU', " + QByteArray::number(anzahl)
               + ", " + QByteArray::number(jahr) + ");";
    };
    // Returns a function that carries the threshold by value, as it is called long after schwelle
    // has returned.
    const auto schwelle = [](int wert) {
        return [wert](GemeinsameEinstellungen& e, Programmkontext&) { e.WarnungSiegelbestand = wert; };
    };
    pruefen({
        {"before 2010", 7, QDate(2009, 6, 1), {}, {}, schwelle(10), {}},
        {"enough", 7, Maerz10, siegel(2026, 10), {}, schwelle(10), {}},
        {"few", 7, Maerz10, siegel(2026, 5) + siegel(2025, 50), {}, schwelle(10),
         {"|", "AU Nachweis-Siegel\r\nSie haben nur noch 5 Nachweis-Siegel für das Jahr 2026"}},
        {"none", 7, Maerz10, siegel(2027, 50), {}, schwelle(10),
         {"|", "AU Nachweis-Siegel\r\nSie haben keine Nachweis-Siegel für das Jahr 2026 mehr."}},
        {"threshold 0 warns of nothing", 7, Maerz10, {}, {}, schwelle(0), {}},
        {"December: the next year alone", 7, QDate(2026, 12, 1), siegel(2026, 20), {}, schwelle(10),
         {"|", "AU Nachweis-Siegel\r\nSie haben keine Nachweis-Siegel für das Jahr 2027 mehr."}},
        {"December: both years", 7, QDate(2026, 12, 31), siegel(2026, 3) + siegel(2027, 4), {}, schwelle(10),
         {"|", "AU Nachweis-Siegel\r\nSie haben nur noch 3 Nachweis-Siegel für das Jahr 2026\r\n"
               "Sie haben nur noch 4 Nachweis-Siegel für das Jahr 2027"}},
        {"November looks at this year only", 7, QDate(2026, 11, 30), siegel(2026, 20), {}, schwelle(10), {}},
    });
}

// Step 8 also compares with "below": 5 seals at threshold 5 are silent, 3 are reported. No record
// counts as a stock of 0, and a negative stock is written as it is. Threshold -1 turns the warning
// off, as does the setting that seals are not managed. The texts for none and for one end with a
// blank, the one with a number does not, and the comparison is exact.
TEST_F(WiedervorlageTest, VehicleAdhesiveSealsBelowTheirThreshold)
{
    const auto siegel = [](int anzahl) {
        return "INSERT INTO AUPlaketten (Typ, Art, Anzahl) VALUES ('RS', 'ZU', " + QByteArray::number(anzahl) + ")";
    };
    // Both values are copied into the returned function, which outlives this call.
    const auto setzen = [](bool verwalten, int wert) {
        return [=](GemeinsameEinstellungen& e, Programmkontext&) {
            e.KfzSiegelVerwalten = verwalten;
            e.WarnungLandessiegelbestand = wert;
        };
    };
    pruefen({
        {"none", 8, Maerz10, {}, {}, setzen(true, 5), {"|", "Kfz-Klebesiegel\r\nSie haben keine Kfz-Klebesiegel "}},
        {"one", 8, Maerz10, siegel(1), {}, setzen(true, 5), {"|", "Kfz-Klebesiegel\r\nSie haben nur noch ein Kfz-Klebesiegel "}},
        {"three", 8, Maerz10, siegel(3), {}, setzen(true, 5), {"|", "Kfz-Klebesiegel\r\nSie haben nur noch 3 Kfz-Klebesiegel"}},
        {"negative", 8, Maerz10, siegel(-2), {}, setzen(true, 5), {"|", "Kfz-Klebesiegel\r\nSie haben nur noch -2 Kfz-Klebesiegel"}},
        {"enough", 8, Maerz10, siegel(5), {}, setzen(true, 5), {}},
        {"threshold -1", 8, Maerz10, {}, {}, setzen(true, -1), {}},
        {"not managed", 8, Maerz10, {}, {}, setzen(false, 5), {}},
    });
}

// In step 11 each colour has its own threshold: 7 yellow at 7 are silent, 2 green at 5 are
// reported. Threshold 0 still reports a stock of 0 or less, unlike in step 7, and -1 leaves the
// colour out. The colours reported form one sentence, red before yellow before green. Its noun is
// singular when each of them has exactly one left, so one red and one yellow keep
// "Feinstaubplakette", while none or two make it plural.
TEST_F(WiedervorlageTest, ParticulateStickersInSingularAndPlural)
{
    // One record per colour: F2 takes the red stock, F3 the yellow and F4 the green.
    const auto bestand = [](int rot, int gelb, int gruen) {
        return "INSERT INTO AUPlaketten (Typ, Art, Anzahl) VALUES ('F2', 'ZU', " + QByteArray::number(rot) + "), ('F3', 'ZU', "
               + QByteArray::number(gelb) + "), ('F4', 'ZU', " + QByteArray::number(gruen) + ")";
    };
    // Managed unless stated otherwise, so that only the last row has to name it.
    const auto schwellen = [](int rot, int gelb, int gruen, bool verwalten = true) {
        return [=](GemeinsameEinstellungen& e, Programmkontext&) {
            e.FeinstaubplakettenVerwalten = verwalten;
            e.WarnungFeinstaubplakettenRot = rot;
            e.WarnungFeinstaubplakettenGelb = gelb;
            e.WarnungFeinstaubplakettenGruen = gruen;
        };
    };
    pruefen({
        {"one red", 11, Maerz10, bestand(1, 9, 9), {}, schwellen(5, -1, -1),
         {"|", "Feinstaubplaketten\r\nSie haben nur noch eine rote Feinstaubplakette"}},
        {"no red and two green", 11, Maerz10, bestand(0, 7, 2), {}, schwellen(5, 7, 5),
         {"|", "Feinstaubplaketten\r\nSie haben keine roten und nur noch 2 grüne Feinstaubplaketten"}},
        {"one red and one yellow stay singular", 11, Maerz10, bestand(1, 1, 9), {}, schwellen(5, 5, 5),
         {"|", "Feinstaubplaketten\r\nSie haben nur noch eine rote und nur noch eine gelbe Feinstaubplakette"}},
        {"all three at the default thresholds", 11, Maerz10, bestand(0, -3, 0), {}, schwellen(0, 0, 0),
         {"|", "Feinstaubplaketten\r\nSie haben keine roten, -3 gelbe und keine grünen Feinstaubplaketten"}},
        {"one is no warning at threshold 1", 11, Maerz10, bestand(1, 9, 9), {}, schwellen(1, 0, 0), {}},
        {"-1 removes a colour", 11, Maerz10, bestand(0, 0, 0), {}, schwellen(-1, -1, 0),
         {"|", "Feinstaubplaketten\r\nSie haben keine grünen Feinstaubplaketten"}},
        {"all off", 11, Maerz10, bestand(0, 0, 0), {}, schwellen(-1, -1, -1), {}},
        {"not managed", 11, Maerz10, bestand(0, 0, 0), {}, schwellen(5, 5, 5, false), {}},
    });
}

// Step 5 counts the lead time in whole months: on 10 March, with 3 months, a training due on 1 May
// is announced and one due on 1 June is not. The text names the end of the due month, not the day.
// A confirmed plan silences the announcement, but not a date that has passed. Berger is listed
// before Zeller although inserted after her, and one heading serves both.
TEST_F(WiedervorlageTest, TrainingsDueWithinTheLeadTimeOrOverdue)
{
    // Lead time of the installation: 3 months.
    const auto person = [](const char* anrede, const char* vorname, const char* name, const char* otto, int bestaetigt,
                           const char* krad = nullptr) {
        // Without a motorcycle date the column becomes NULL and not an empty text, so this kind of
        // training does not apply to the person.
        return QByteArray("INSERT INTO Personal (Anrede, Vorname, Name, SchulungNaechsteDatum, SchulungGeplantBestaetigung, "
                          "SchulungKradNaechsteD) VALUES ('") + anrede + "', '" + vorname + "', '" + name + "', '" + otto + "', "
               + QByteArray::number(bestaetigt) + ", " + (krad ? "'" + QByteArray(krad) + "'" : QByteArray("NULL")) + ");";
    };
    const QString ueberschritten = QStringLiteral(
        "Herr Klaus Berger darf keine AU (Otto) mehr durchführen. Der Termin für die Wiederholungsschulung ist überschritten.");
    pruefen({
        {"this month", 5, Maerz10, person("Herr", "Klaus", "Berger", "2026-03-31", 0), {}, {},
         {"|", "Schulung", "Für Herr Klaus Berger muß die nächste Wiederholungsschulung (Otto) bis Ende März 2026 "
                           "nachgewiesen werden können."}},
        {"two months ahead", 5, Maerz10, person("Herr", "Klaus", "Berger", "2026-05-01", 0), {}, {},
         {"|", "Schulung", "Für Herr Klaus Berger muß die nächste Wiederholungsschulung (Otto) bis Ende Mai 2026 "
                           "nachgewiesen werden können."}},
        {"three months ahead", 5, Maerz10, person("Herr", "Klaus", "Berger", "2026-06-01", 0), {}, {}, {}},
        {"planned and confirmed", 5, Maerz10, person("Herr", "Klaus", "Berger", "2026-03-31", 1), {}, {}, {}},
        {"overdue whatever the confirmation", 5, Maerz10, person("Herr", "Klaus", "Berger", "2026-03-09", 1), {}, {},
         {"|", "Schulung", ueberschritten}},
        {"by name, kinds in their order, one header", 5, Maerz10,
         person("Frau", "Anna", "Zeller", "2027-01-01", 0, "2026-04-15") + person("Herr", "Klaus", "Berger", "2026-03-09", 0),
         {}, {},
         {"|", "Schulung", ueberschritten,
          "Für Frau Anna Zeller muß die nächste Wiederholungsschulung (Krafträder) bis Ende April 2026 nachgewiesen werden "
          "können."}},
    });
}

// With no lead time the Otto training due on 31 March goes unmentioned, though it falls in the
// current month. The diesel training of 1 March is overdue and is still reported.
TEST(Wiedervorlage, WithoutALeadTimeOnlyOverdueTrainingsRemind)
{
    // The lead time comes from the rows of this type in Codes. They are deleted while the folder
    // is set up, and therefore this test has a folder of its own and no fixture.
    CodesDatenordner ordner("DELETE FROM Codes WHERE Typ = 'SchulungAnmeldung';");
    ordner.datenbank.ExecuteDirect(QStringLiteral("INSERT INTO Personal (Anrede, Vorname, Name, SchulungNaechsteDatum, "
                                                  "SchulungDieselBis75NaechsteD) VALUES ('Herr', 'Klaus', 'Berger', "
                                                  "'2026-03-31', '2026-03-01')"));
    Aufzeichnung liste;
    Programmkontext programm;
    GemeinsameEinstellungen einstellungen;
    // Called directly, since pruefen belongs to the fixture; the divisors are left at their
    // defaults, as this step deals with trainings.
    WiedervorlageSchrittAusfuehren(5, {ordner.datenbank, programm, einstellungen, {}, Maerz10}, liste);
    EXPECT_EQ(liste.zeilen, QStringList({"|", "Schulung",
                                         "Herr Klaus Berger darf keine AU (Diesel bis 7,5 t.) mehr durchführen. Der Termin "
                                         "für die Wiederholungsschulung ist überschritten."}));
}

// Step 12 lists the prescribed devices before the others, whatever order they were inserted in,
// and maintenance before calibration within a device. The heading gets its addition in brackets in
// the rows where maintenance of a prescribed device is overdue; with calibration overdue or dates
// merely approaching it is the short one. For other devices the overdue text ends with a full stop
// for calibration and without one for maintenance.
TEST_F(WiedervorlageTest, TestEquipmentDueOrOverdueFirstThePrescribedDevices)
{
    // Each device: prescribed for the inspection, then maintenance and calibration as (needed, interval, next,
    // planned, confirmed).
    const auto geraet = [](const char* name, int au, const char* wartung, const char* eichung) {
        // wartung and eichung are inserted as finished SQL, five values each in the order of the
        // columns, so NULL and quoted dates have to be written out by the caller.
        return QByteArray("INSERT INTO Geraete (Bezeichnung, au_geraet, Wartung, WartungIntervall, WartungNaechsteDatum, "
                          "WartungGeplantDatum, WartungGeplantBestaetigt, Eichung, EichungIntervall, EichungNaechsteDatum, "
                          "EichungGeplantDatum, EichungGeplantBestaetigt) VALUES ('")
               + name + "', " + QByteArray::number(au) + ", " + wartung + ", " + eichung + ");";
    };
    // The leading 0 says that the service is not needed. A row below shows that it outweighs an
    // overdue date.
    const char* const keine = "0, NULL, NULL, NULL, 0";
    const char* const ueberfaellig = "1, 12, '2026-03-01', NULL, 0";
    const char* const bald = "1, 24, '2026-05-31', NULL, 0"; // lead 24 / 8 = 3 months: due from 1 March
    // Three months before 1 July is 1 April, so on 10 March this date is not announced yet.
    const char* const spaeter = "1, 24, '2026-07-01', NULL, 0";
    // Changes the fixture's divisors and not the settings passed in. They stay changed for the
    // rows that follow, which is why each row sets its own.
    const auto teilerAcht = [this](GemeinsameEinstellungen&, Programmkontext&) { teiler = {8, 8}; };
    // Once an appointment is confirmed, the planned date decides in place of the next one: planned
    // for 9 March it is overdue although the next date is 31 December, and planned for 20 March it
    // is silent although the next date was 1 March. Divisor 0 means no lead time and must not be
    // divided by; the overdue calibration is still reported.
    pruefen({
        {"prescribed: maintenance overdue heads the block", 12, Maerz10, geraet("AU-Tester", 1, ueberfaellig, bald), {},
         teilerAcht,
         {"|", "Prüfgeräte (für AU-Durchführung vorgeschrieben)",
          "Mit dem Prüfgerät AU-Tester darf keine AU mehr durchgeführt werden, Termin für Wartung überschritten.",
          "Für das Prüfgerät AU-Tester muß die nächste Eichung bis Ende Mai 2026 nachgewiesen werden können."}},
        {"prescribed: calibration overdue, maintenance later", 12, Maerz10, geraet("Opazimeter", 1, spaeter, ueberfaellig),
         {}, teilerAcht,
         {"|", "Prüfgeräte",
          "Mit dem Prüfgerät Opazimeter darf keine AU mehr durchgeführt werden, Termin für Eichung überschritten."}},
        {"others after the prescribed ones", 12, Maerz10,
         geraet("Hebebühne", 0, ueberfaellig, ueberfaellig) + geraet("Drehzahlmesser", 0, bald, keine)
             + geraet("AU-Tester", 1, keine, bald),
         {}, teilerAcht,
         {"|", "Prüfgeräte", "Für das Prüfgerät AU-Tester muß die nächste Eichung bis Ende Mai 2026 nachgewiesen werden können.",
          "|", "weitere Geräte", "Für das Gerät Hebebühne ist der Termin für die Wartung überschritten",
          "Für das Gerät Hebebühne ist der Termin für die Eichung überschritten.",
          "Für das Gerät Drehzahlmesser muß die nächste Wartung bis Ende Mai 2026 nachgewiesen werden können."}},
        {"confirmed for a planned date that has passed", 12, Maerz10,
         geraet("AU-Tester", 1, "1, 12, '2026-12-31', '2026-03-09', 1", keine), {}, teilerAcht,
         {"|", "Prüfgeräte (für AU-Durchführung vorgeschrieben)",
          "Mit dem Prüfgerät AU-Tester darf keine AU mehr durchgeführt werden, Termin für Wartung überschritten."}},
        {"confirmed for a planned date to come", 12, Maerz10,
         geraet("AU-Tester", 1, "1, 12, '2026-03-01', '2026-03-20', 1", keine), {}, teilerAcht, {}},
        {"a service the device does not need", 12, Maerz10, geraet("AU-Tester", 1, "0, 12, '2026-03-01', NULL, 0", keine),
         {}, teilerAcht, {}},
        {"divisor 0: no lead time, overdue still", 12, Maerz10, geraet("AU-Tester", 1, bald, ueberfaellig), {},
         [this](GemeinsameEinstellungen&, Programmkontext&) { teiler = {0, 0}; },
         {"|", "Prüfgeräte",
          "Mit dem Prüfgerät AU-Tester darf keine AU mehr durchgeführt werden, Termin für Eichung überschritten."}},
    });
}

// Step 9 counts the records waiting for import and has a sentence for one and another for several.
// A database without the table is treated like one with no records.
TEST_F(WiedervorlageTest, PendingImportsAndAMissingImportStore)
{
    // Ends with ";" so that it can be repeated: three copies insert three records.
    const QByteArray zeile = "INSERT INTO tarveximp (FahrzeugArt) VALUES ('Otto mit G-Kat');";
    const QString hinweis = QStringLiteral("Starten Sie bitte das Importmodul und bearbeiten Sie dort die Prüfnachweise.");
    pruefen({
        {"none", 9, Maerz10, {}, {}, {}, {}},
        {"one", 9, Maerz10, zeile, {}, {},
         {"|", "Importmodul", "Es befindet sich noch ein unbearbeiteter AU-Prüfnachweis im Importmodul.", hinweis}},
        {"three", 9, Maerz10, zeile + zeile + zeile, {}, {},
         {"|", "Importmodul", "Es befinden sich noch 3 unbearbeitete AU-Prüfnachweise im Importmodul.", hinweis}},
    });
    // Dropped after the table of cases, because pruefen deletes from tarveximp before each row and
    // would then name a table that is gone. The step is therefore run directly below.
    ordner.datenbank.ExecuteDirect(QStringLiteral("DROP TABLE tarveximp"));
    Aufzeichnung liste;
    Programmkontext programm;
    GemeinsameEinstellungen einstellungen;
    WiedervorlageSchrittAusfuehren(9, {ordner.datenbank, programm, einstellungen, {}, Maerz10}, liste);
    EXPECT_TRUE(liste.zeilen.isEmpty());
}

// Step 10 looks for an audit still open, for deviations whose follow-up day has come, and for a
// year without an audit. An audit saved without a value for Abgeschlossen counts as open. A
// deviation is reported from its follow-up day on, 10 March but not 11 March, unless it is fixed
// or its check point is met. The year runs from the last audit: 9 March 2025 is long enough ago,
// 11 March 2025 is not.
TEST_F(WiedervorlageTest, InternalAudit)
{
    const QString jahr = QStringLiteral("Sie haben seit einem Jahr keine interne AU-Revision durchgeführt.");
    const QString inArbeit = QStringLiteral("Sie haben noch eine Revision in Bearbeitung.");
    const QString abweichung =
        QStringLiteral("Sie haben Ihre erkannten Abweichungen der letzten Revision noch nicht als behoben markiert.");
    // Without an audit the earliest inspection record starts the year, here the deleted one of 1
    // February 2025 and not the one of January 2026. With no record either, the year starts today
    // and nothing is due.
    pruefen({
        {"nothing at all: today is the reference", 10, Maerz10, {}, {}, {}, {}},
        {"open audit of last week", 10, Maerz10, "INSERT INTO AURevision (Datum, Abgeschlossen) VALUES ('2026-03-03', 0)",
         {}, {}, {"|", "Revision", inArbeit}},
        {"open audit and a year", 10, Maerz10, "INSERT INTO AURevision (Datum) VALUES ('2025-03-01')", {}, {},
         {"|", "Revision", inArbeit, jahr}},
        {"deviation due today", 10, Maerz10,
         "INSERT INTO AURevision (Datum, Abgeschlossen) VALUES ('2026-01-10', 1);"
         "INSERT INTO AURevisionAntworten (RevisionID, NachpruefungDatum, MangelBehoben, PruefpunktErfüllt) "
         "VALUES (1, '2026-03-10', 0, NULL)",
         {}, {}, {"|", "Revision", abweichung}},
        {"deviation due tomorrow, fixed or met", 10, Maerz10,
         "INSERT INTO AURevision (Datum, Abgeschlossen) VALUES ('2026-01-10', 1);"
         "INSERT INTO AURevisionAntworten (NachpruefungDatum, MangelBehoben) VALUES ('2026-03-11', 0), ('2026-03-01', 1);"
         "INSERT INTO AURevisionAntworten (NachpruefungDatum, PruefpunktErfüllt) VALUES ('2026-03-01', 1)",
         {}, {}, {}},
        {"last audit a year ago", 10, Maerz10,
         "INSERT INTO AURevision (Datum, Abgeschlossen) VALUES ('2024-01-01', 1), ('2025-03-09', 1)", {}, {},
         {"|", "Revision", jahr}},
        {"last audit not quite a year ago", 10, Maerz10,
         "INSERT INTO AURevision (Datum, Abgeschlossen) VALUES ('2025-03-11', 1)", {}, {}, {}},
        {"no audit: the first inspection record counts, deleted ones too", 10, Maerz10,
         "INSERT INTO AUPruefung (PruefungDatum, PruefungGeloescht) VALUES ('2025-02-01', 1), ('2026-01-01', 0)", {}, {},
         {"|", "Revision", jahr}},
    });
}

// Step 13 reminds once the backup is as old as the interval: from 1 to 10 March are 9 days, so
// Tage=9 reminds and Tage=10 does not. Interval 0 or no interval turns it off, and so do a missing
// tarvex.Ini and the offer of a backup at program end. A date that does not exist in the calendar
// gives a warning line of its own, without the rule before it.
TEST_F(WiedervorlageTest, BackupAgeAndAnUnreadableDate)
{
    // Puts the section heading before the given lines; an empty argument leaves a section without
    // keys.
    const auto ini = [](const char* zeilen) { return QByteArray("[Datensicherung]\r\n") + zeilen; };
    const auto beimBeenden = [](GemeinsameEinstellungen&, Programmkontext& p) { p.SicherungBeiProgrammEnde = true; };
    pruefen({
        {"interval 0", 13, Maerz10, {}, ini("Tage=0\r\n"), {}, {}},
        {"no interval key", 13, Maerz10, {}, ini(""), {}, {}},
        {"no backup yet", 13, Maerz10, {}, ini("Tage=7\r\n"), {}, {"|", "Sie haben noch keine Datensicherung durchgeführt."}},
        {"31.02.2008", 13, Maerz10, {}, ini("Tage=7\r\nDatum=31.02.2008\r\n"), {}, {"Ungültiges Datum in \"tarvex.ini\""}},
        {"old enough", 13, Maerz10, {}, ini("Tage=9\r\nDatum=01.03.2026\r\n"), {},
         {"|", "Datensicherung\r\nIhre letzte Datensicherung wurde am 01.03.2026 erstellt.\r\n"
               "Bitte führen Sie unter Optionen/Sichern eine neue Datensicherung durch."}},
        {"recent", 13, Maerz10, {}, ini("Tage=10\r\nDatum=01.03.2026\r\n"), {}, {}},
        {"offered at the end instead", 13, Maerz10, {}, ini("Tage=7\r\n"), beimBeenden, {}},
        {"no tarvex.Ini", 13, Maerz10, {}, std::nullopt, {}, {}},
        {"the update step", 14, Maerz10, {}, {}, {}, {"<update>"}},
        {"the steps without work", 6, Maerz10, {}, {}, {}, {}},
    });
}

// Step 17 names the vehicle types that occur in inspection records but are switched off in the
// settings. Upper and lower case do not matter, also in "ÜBER", and a diesel without a weight
// class belongs to no type. Deleted records are left out, whether the flag is a number or the text
// 'True'.
TEST_F(WiedervorlageTest, VehicleTypesInUseButNotManaged)
{
    // Ends with ";" so that several records can be joined; a record is not deleted unless the
    // second argument says so.
    const auto pruefung = [](const char* art, int geloescht = 0) {
        return QByteArray("INSERT INTO AUPruefung (FahrzeugArt, PruefungGeloescht) VALUES ('") + art + "', "
               + QByteArray::number(geloescht) + ");";
    };
    // Same order as the types in the message: Otto, diesel up to 3.5 t, diesel above, motorcycles.
    const auto verwaltet = [](bool otto, bool bis35, bool ueber35, bool krad) {
        return [=](GemeinsameEinstellungen& e, Programmkontext&) {
            e.FahrzeugtypOtto = otto;
            e.FahrzeugtypDieselBis35 = bis35;
            e.FahrzeugtypDieselUeber35 = ueber35;
            e.FahrzeugtypKrad = krad;
        };
    };
    // The names are compared as written, with a point in "bis 3.5 t." and a comma in "über 3,5
    // t.".
    const auto block = [](const char* liste) {
        return QStringList{"|", "verwaltete Fahrzeugtypen",
                           QStringLiteral("Es befinden sich nicht verwaltete Fahrzeugtypen (%1) in den AU Daten.").arg(QString::fromUtf8(liste)),
                           "Aktivieren Sie in Optionen die Verwaltung der Fahrzeugtypen oder löschen Sie die Prüfnachweise."};
    };
    // One record for each type, inserted with the motorcycle first, so that the expected list
    // shows an order that does not come from the data.
    const QByteArray alle = pruefung("Kraftrad mit G-Kat") + pruefung("otto mit g-kat") + pruefung("Diesel über 3,5 t. zul.ges.Gew. mit OBD")
                            + pruefung("Diesel bis 3,5 t. zul.ges.Gew.");
    // Deleted and valid records of one type may differ in spelling: "KRAFTRAD MIT G-KAT" is
    // deleted, "kraftrad mit g-kat" is not, and the type must still be reported. Likewise a single
    // valid record among deleted ones is enough.
    pruefen({
        {"all managed", 17, Maerz10, alle, {}, verwaltet(true, true, true, true), {}},
        {"none managed, in the fixed order", 17, Maerz10, alle, {}, verwaltet(false, false, false, false),
         block("Otto, Diesel bis 3.5 t. zul. ges. Gew., Diesel über 3,5 t. zul. ges. Gew., Krafträder")},
        {"motorcycles", 17, Maerz10, alle, {}, verwaltet(true, true, true, false), block("Krafträder")},
        {"deleted records do not count", 17, Maerz10, pruefung("Kraftrad mit G-Kat", 1), {}, verwaltet(false, false, false, false), {}},
        {"a flag written as text", 17, Maerz10,
         "INSERT INTO AUPruefung (FahrzeugArt, PruefungGeloescht) VALUES ('Kraftrad mit G-Kat', 'True');", {},
         verwaltet(false, false, false, false), {}},
        {"one not deleted among deleted ones", 17, Maerz10,
         pruefung("Kraftrad mit G-Kat", 1) + pruefung("Kraftrad mit G-Kat", 1) + pruefung("Kraftrad mit G-Kat"), {},
         verwaltet(true, true, true, false), block("Krafträder")},
        {"spellings of one type apart", 17, Maerz10,
         pruefung("KRAFTRAD MIT G-KAT", 1) + pruefung("kraftrad mit g-kat") + pruefung("DIESEL ÜBER 3,5 T. ZUL.GES.GEW."), {},
         verwaltet(true, true, false, false), block("Diesel über 3,5 t. zul. ges. Gew., Krafträder")},
        {"a diesel without its weight class", 17, Maerz10, pruefung("Diesel (bitte zul. ges. Gew. wählen)"), {},
         verwaltet(false, false, false, false), {}},
    });
}

// Step 18 begins its block with an empty line where the other steps write the rule.
TEST_F(WiedervorlageTest, AProgramFolderThatCannotBeWrittenIsAWarning)
{
    // The second row replaces the folder set by pruefen with one that does not exist. Writing
    // there fails for any user, whereas withdrawn permissions would not stop an administrator.
    pruefen({{"writable", 18, Maerz10, {}, {}, {}, {}},
             {"not writable", 18, Maerz10, {}, {},
              [this](GemeinsameEinstellungen&, Programmkontext& p) { p.Programmverzeichnis = ordner.path() + "/fehlt/"; },
              {"", "Installationsverzeichnis",
               "Ihre Tarvex Installation befindet sich in einem Verzeichnis, in dem Sie keine Schreibrechte haben.",
               "Das kann ggf. Probleme verursachen. Weitere Informationen erhalten Sie in der Hilfe unter 'Tipps vom Support'."}}});
}

} // namespace
