/*
 * Tests the input logic of the exhaust inspection sheet without a window: each test calls
 * PruefnachweisEingabe the way the form would, with clicks, typed text and dates. The results are
 * read back from an in-memory record and from the object's own display state, such as ticked
 * boxes, visible groups and seal years. Staff lists, emission classes, questions and the vehicle
 * search are callbacks that answer from fixture members and log their calls there. A test
 * therefore fills those members first, starts a record with neu(), acts, and then checks the
 * record, the display state and the logs.
 */
#include "records/core/AUPruefungFelder.h"
#include "records/core/Maengelfelder.h"
#include "records/core/PruefnachweisEingabe.h"
#include "WerteDatensatz.h"

#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <deque>

namespace {
// These texts are the values stored in the vehicle type field and also the keys of the staff lists
// below, so they have to match the program's type names letter for letter.
const QString OttoGKat = QStringLiteral("Otto mit G-Kat");
const QString OttoObd = QStringLiteral("Otto mit G-Kat und OBD");
const QString DieselObd = QStringLiteral("Diesel bis 3,5 t. zul.ges.Gew. mit OBD");
const QString Krad = QStringLiteral("Kraftrad mit G-Kat");

// Holds the record, the object under test and the data behind its callbacks. The callbacks capture
// the fixture, so a test can change an answer in the middle of its run.
class PruefnachweisEingabeTest : public ::testing::Test
{
protected:
    PruefnachweisEingabeTest()
    {
        // Pins the date, because the seal years offered depend on the current year when no
        // inspection date is entered.
        Clock::setzeFest(QDateTime(QDate(2024, 6, 15), QTime(10, 0)));
        dienste.leitfaden4Aktiv = true;
        // A type without an entry yields an empty list, which stands for nobody being qualified.
        dienste.personalLaden = [this](const QString& art) { return personal.value(art); };
        // An empty result means the key is unknown, which is what leads to the question to the
        // user. Returning value() alone would give 0 and look like a known class.
        dienste.euroklasse = [this](const QString& s) -> std::optional<int> {
            if (!euroklassen.contains(s))
                return std::nullopt;
            return euroklassen.value(s);
        };
        // Logs each question and takes the next prepared answer. With none left it says yes, so a
        // test queues answers just where a no matters.
        dienste.frage = [this](const QString& text) {
            fragen << text;
            const bool ja = antworten.empty() || antworten.front();
            if (!antworten.empty())
                antworten.pop_front();
            return ja;
        };
        // Logs the request and hands back the prepared vehicle. While vorlage is empty, this acts
        // as a search in which nothing was chosen.
        dienste.fahrzeugsuche = [this](const Fahrzeugsuche& s) -> std::optional<QVariantHash> {
            suchen.push_back(s);
            return vorlage;
        };
        dienste.anzeigeVormerken = [this] { ++vorgemerkt; };
        dienste.schluesselFokussieren = [this] { ++fokus; };
    }
    // The clock is shared by the whole test program, so a fixed time left behind would leak into
    // other tests.
    ~PruefnachweisEingabeTest() override { Clock::zuruecksetzen(); }

    // A new record as the sheet begins it.
    PruefnachweisEingabe& neu()
    {
        eingabe.emplace(dienste);
        eingabe->neuBeginnen(md);
        return *eingabe;
    }

    QVariant wert(const QString& feld) const { return md.wert(feld); }

    // True when the given box is ticked and the other two are not, so two boxes ticked at once are
    // caught as well.
    bool nurAngehakt(Ergebnisbox box) const
    {
        for (Ergebnisbox b : {Ergebnisbox::Bestanden, Ergebnisbox::NichtBestanden, Ergebnisbox::NachReparaturBestanden})
            if (eingabe->ergebnisAngehakt(b) != (b == box))
                return false;
        return true;
    }

    PruefnachweisDienste dienste;
    QHash<QString, QStringList> personal;
    QHash<QString, int> euroklassen;
    QStringList fragen;
    // Answers for the coming questions, used up from the front.
    std::deque<bool> antworten;
    std::vector<Fahrzeugsuche> suchen;
    // The vehicle the search returns; empty means the user chose none.
    std::optional<QVariantHash> vorlage;
    int vorgemerkt = 0;
    int fokus = 0;
    WerteDatensatz md;
    // Optional because each test decides how the record starts: neu() for a new one,
    // gespeichertenZeigen for a stored one. Being the last member it is destroyed first, before
    // the record and the services handed to it.
    std::optional<PruefnachweisEingabe> eingabe;
};
}

// The defaults before any input. Values that depend on the vehicle type or the date are still null
// rather than 0.
TEST_F(PruefnachweisEingabeTest, NeuerDatensatzBeginntBestandenMitSiegel)
{
    PruefnachweisEingabe& e = neu();
    EXPECT_EQ(wert(Feld::PruefungBestanden), 1);
    EXPECT_EQ(wert(Feld::Mangel01), 0);
    EXPECT_EQ(wert(Feld::PlaketteZugeteilt), 1);
    EXPECT_EQ(wert(Feld::MangelSicht), 1);
    EXPECT_EQ(wert(Feld::MangelSichtBauteile), 0) << "kept at 0 from 2010 on";
    EXPECT_TRUE(wert(Feld::PlaketteJahr).isNull()) << "no date, no seal year";
    EXPECT_TRUE(wert(Feld::FahrzeugArt).isNull());
    EXPECT_TRUE(wert(Feld::NichtPruefbarOBD).isNull());
    EXPECT_TRUE(nurAngehakt(Ergebnisbox::Bestanden));
    EXPECT_EQ(e.siegelAntwort(), 1);
    EXPECT_FALSE(e.panelEZSichtbar());
    EXPECT_EQ(e.kopfzeile(), QStringLiteral("AU-Prüfnachweisblatt"));
    EXPECT_FALSE(e.maengelPlan().gruppeOBD || e.maengelPlan().gruppeAbgas || e.maengelPlan().gruppeSicht);
    // No inspection date is set, so the year offered is that of the pinned clock.
    EXPECT_EQ(e.siegeljahre(), QStringList{"2024"});
}

TEST_F(PruefnachweisEingabeTest, DatumSetztJahrMonatUndSiegeljahr)
{
    PruefnachweisEingabe& e = neu();
    e.fahrzeugartGewaehlt(OttoGKat);
    e.datumEingegeben(QDate(2024, 3, 5));
    EXPECT_EQ(wert(Feld::PruefungJahr), 2024);
    EXPECT_EQ(wert(Feld::PruefungMonat), 3);
    EXPECT_EQ(wert(Feld::PlaketteJahr), 2024);
    EXPECT_EQ(wert(Feld::PlaketteGueltigMonat), 3);

    // The date lies before 2010: the seal year is raised from 2009 to 2010, the list shrinks to a
    // single entry, and the visual inspection group appears.
    e.datumEingegeben(QDate(2009, 11, 2));
    EXPECT_EQ(wert(Feld::PlaketteJahr), 2010) << "a seal from before 2010 counts for 2010";
    EXPECT_EQ(e.siegeljahre(), QStringList{"2010/ohne"});
    EXPECT_EQ(e.siegeljahrmodus(), Siegeljahrmodus::Keine);
    EXPECT_TRUE(e.maengelPlan().gruppeSicht);

    // This field counts the other way round: 1 means in order and 0 means defect, so ticking the
    // defect writes 0.
    e.mangelGeklickt(Feld::MangelSicht, true);
    EXPECT_EQ(wert(Feld::MangelSicht), 0);
    e.datumEingegeben(QDate(2010, 1, 4));
    EXPECT_EQ(wert(Feld::MangelSicht), 1) << "no visual inspection defect from 2010";
    EXPECT_FALSE(e.maengelPlan().gruppeSicht);

    // Clearing the date must clear the years derived from it as well, or the record would keep a
    // seal year without an inspection.
    e.datumEingegeben(std::nullopt);
    EXPECT_TRUE(wert(Feld::PruefungJahr).isNull());
    EXPECT_TRUE(wert(Feld::PlaketteJahr).isNull());
}

TEST_F(PruefnachweisEingabeTest, FahrzeugartLeertAlleMaengelUndSetztErgebnis)
{
    PruefnachweisEingabe& e = neu();
    e.fahrzeugartGewaehlt(OttoObd);
    e.datumEingegeben(QDate(2024, 3, 5));
    e.mangelGeklickt(QStringLiteral("Mangel03"), true);
    // Written straight into the record because the form does not offer this field for the type.
    // The type change below has to clear it all the same, so clearing must not stop at the visible
    // defects.
    md.setzen(QStringLiteral("MangelFunktionRegelkreis"), 1); // hidden for this type
    md.setzen(Feld::MangelFunktion, 1);
    EXPECT_TRUE(nurAngehakt(Ergebnisbox::NichtBestanden));
    EXPECT_TRUE(wert(Feld::PlaketteZugeteilt).isNull());

    // A new type makes the defects of the old one meaningless, so they are emptied and the result
    // goes back to passed. The date stays, which is why the seal year 2024 can be filled in again.
    e.fahrzeugartGewaehlt(OttoGKat);
    // MangelSicht is the exception in the loop: its value for "no defect" is 1, while the other
    // defects become null.
    for (const Mangelfeld& m : Maengelfelder())
        EXPECT_EQ(wert(m.feld), m.feld == Feld::MangelSicht ? QVariant(1) : QVariant()) << m.feld.toStdString();
    EXPECT_TRUE(wert(Feld::MangelFunktion).isNull());
    EXPECT_EQ(wert(Feld::PruefungBestanden), 1);
    EXPECT_EQ(wert(Feld::PlaketteZugeteilt), 1);
    EXPECT_EQ(wert(Feld::PlaketteJahr), 2024);
    EXPECT_EQ(wert(Feld::NichtPruefbarOBD), 0) << "0 for the types that may be untestable OBD vehicles";
    EXPECT_TRUE(nurAngehakt(Ergebnisbox::Bestanden));
    EXPECT_EQ(e.siegelAntwort(), 1);
    EXPECT_TRUE(e.maengelPlan().nichtPruefbarOBD);

    // Motorcycles have neither the OBD flag nor the key field, so the flag goes from 0 back to
    // null.
    e.fahrzeugartGewaehlt(Krad);
    EXPECT_TRUE(wert(Feld::NichtPruefbarOBD).isNull());
    EXPECT_FALSE(e.maengelPlan().schluesselNrZu1);
}

TEST_F(PruefnachweisEingabeTest, Ergebnisboxen)
{
    PruefnachweisEingabe& e = neu();
    e.fahrzeugartGewaehlt(OttoGKat);
    e.datumEingegeben(QDate(2024, 3, 5));

    // A failed inspection leaves the seal answer null, because the question does not arise. That
    // differs from the 0 further down, where the user refuses a seal after a pass.
    e.ergebnisGeklickt(Ergebnisbox::NichtBestanden, true);
    EXPECT_EQ(wert(Feld::PruefungBestanden), 0);
    EXPECT_TRUE(wert(Feld::PlaketteZugeteilt).isNull());
    EXPECT_TRUE(wert(Feld::PlaketteJahr).isNull());
    EXPECT_TRUE(nurAngehakt(Ergebnisbox::NichtBestanden));

    e.ergebnisGeklickt(Ergebnisbox::Bestanden, true);
    EXPECT_EQ(wert(Feld::PruefungBestanden), 1);
    EXPECT_EQ(wert(Feld::PlaketteZugeteilt), 1);
    EXPECT_EQ(wert(Feld::PlaketteJahr), 2024);
    EXPECT_EQ(e.siegelAntwort(), 1);

    e.ergebnisGeklickt(Ergebnisbox::Bestanden, false); // a click on the checked box changes nothing
    EXPECT_TRUE(nurAngehakt(Ergebnisbox::Bestanden));

    // Two fields carry the three results: PruefungBestanden 1 with Mangel01 0 is passed, 1 with 1
    // is passed after repair, and PruefungBestanden 0 is failed.
    e.ergebnisGeklickt(Ergebnisbox::NachReparaturBestanden, true);
    EXPECT_EQ(wert(Feld::Mangel01), 1);
    EXPECT_EQ(wert(Feld::PruefungBestanden), 1);
    EXPECT_TRUE(nurAngehakt(Ergebnisbox::NachReparaturBestanden));

    // Refusing the seal empties its year, and granting it again takes the year from the inspection
    // date, here 2024.
    e.siegelGeklickt(0);
    EXPECT_EQ(wert(Feld::PlaketteZugeteilt), 0);
    EXPECT_TRUE(wert(Feld::PlaketteJahr).isNull());
    EXPECT_EQ(e.siegelAntwort(), 0);
    e.siegelGeklickt(1);
    EXPECT_EQ(wert(Feld::PlaketteJahr), 2024);
}

TEST_F(PruefnachweisEingabeTest, MaengelSchaltenDasErgebnis)
{
    PruefnachweisEingabe& e = neu();
    e.fahrzeugartGewaehlt(OttoObd);
    e.datumEingegeben(QDate(2024, 3, 5));

    // Mangel02 stays ticked for the rest of this test, so the later returns to "passed" also show
    // that it is not counted as a remaining defect.
    e.mangelGeklickt(Feld::Mangel02, true);
    EXPECT_TRUE(nurAngehakt(Ergebnisbox::Bestanden)) << "readiness alone is no defect";

    e.mangelGeklickt(QStringLiteral("Mangel05"), true);
    EXPECT_TRUE(nurAngehakt(Ergebnisbox::NichtBestanden));
    EXPECT_TRUE(wert(Feld::PlaketteZugeteilt).isNull());
    e.mangelGeklickt(QStringLiteral("Mangel05"), false);
    EXPECT_TRUE(nurAngehakt(Ergebnisbox::Bestanden)) << "the last defect gone";
    EXPECT_EQ(wert(Feld::PlaketteZugeteilt), 1);

    // With "passed after repair" ticked, a defect is one that has been repaired and must not turn
    // the result to failed. Removing the last one leaves nothing repaired, so the result drops to
    // plain passed and Mangel01 to 0.
    e.ergebnisGeklickt(Ergebnisbox::NachReparaturBestanden, true);
    e.mangelGeklickt(QStringLiteral("Mangel04"), true);
    EXPECT_TRUE(nurAngehakt(Ergebnisbox::NachReparaturBestanden)) << "a repaired defect keeps the result";
    EXPECT_EQ(wert(Feld::PruefungBestanden), 1);
    EXPECT_EQ(wert(Feld::PlaketteZugeteilt), 1);
    e.mangelGeklickt(QStringLiteral("Mangel04"), false);
    EXPECT_TRUE(nurAngehakt(Ergebnisbox::Bestanden));
    EXPECT_EQ(wert(Feld::Mangel01), 0);

    // Earlier calls may already have requested a refresh, so the difference is checked, not the
    // total.
    const int vorher = vorgemerkt;
    e.mangelGeklickt(QStringLiteral("MangelFunktionLambda"), true);
    EXPECT_EQ(vorgemerkt, vorher + 1) << "an exhaust box refreshes the display when idle";
}

TEST_F(PruefnachweisEingabeTest, AbgasgruppeBeiOBDAb2006)
{
    PruefnachweisEingabe& e = neu();
    e.fahrzeugartGewaehlt(OttoObd);
    e.datumEingegeben(QDate(2024, 3, 5));
    EXPECT_TRUE(e.panelEZSichtbar());
    EXPECT_TRUE(e.maengelPlan().gruppeAbgas) << "first registration not answered yet";

    // Answer 1 hides the exhaust group, but an open readiness entry in Mangel02 brings it back for
    // as long as it is ticked. Answer 0 shows the group without that.
    e.erstzulassungGeklickt(1);
    EXPECT_FALSE(e.maengelPlan().gruppeAbgas);
    EXPECT_EQ(e.panelEZWert(), 1);
    e.mangelGeklickt(Feld::Mangel02, true);
    EXPECT_TRUE(e.maengelPlan().gruppeAbgas);
    e.mangelGeklickt(Feld::Mangel02, false);
    EXPECT_FALSE(e.maengelPlan().gruppeAbgas);
    e.erstzulassungGeklickt(0);
    EXPECT_TRUE(e.maengelPlan().gruppeAbgas);

    // Switched off before neu(), so the new object starts with the setting. From here on e no
    // longer refers to a living object; use ohne.
    dienste.leitfaden4Aktiv = false;
    PruefnachweisEingabe& ohne = neu();
    ohne.fahrzeugartGewaehlt(OttoObd);
    EXPECT_FALSE(ohne.panelEZSichtbar());
}

TEST_F(PruefnachweisEingabeTest, NichtPruefbaresOBDFahrzeug)
{
    PruefnachweisEingabe& e = neu();
    e.fahrzeugartGewaehlt(OttoGKat);
    // Ticking the flag opens a separate group of defects for vehicles without usable OBD.
    e.nichtPruefbarGeklickt(true);
    EXPECT_TRUE(e.maengelPlan().gruppeOhneOBD);
    e.mangelGeklickt(Feld::MangelSichtKontrolleuchte, true);
    EXPECT_TRUE(nurAngehakt(Ergebnisbox::NichtBestanden));
    // Taking the flag back hides that group, so its defect has to be cleared too. Otherwise an
    // invisible entry would keep the inspection failed.
    e.nichtPruefbarGeklickt(false);
    EXPECT_TRUE(wert(Feld::MangelSichtKontrolleuchte).isNull());
    EXPECT_FALSE(e.maengelPlan().gruppeOhneOBD);
    EXPECT_TRUE(nurAngehakt(Ergebnisbox::Bestanden));
}

TEST_F(PruefnachweisEingabeTest, VerantwortlichePerson)
{
    // The first type has one qualified person and the second has two, among them the same one.
    // DieselObd has no entry and therefore yields an empty list.
    personal.insert(OttoGKat, {QStringLiteral("Berg, Anna")});
    personal.insert(OttoObd, {QStringLiteral("Berg, Anna"), QStringLiteral("Kurz")});
    PruefnachweisEingabe& e = neu();

    e.fahrzeugartGewaehlt(OttoGKat);
    EXPECT_EQ(wert(Feld::Person), QStringLiteral("Berg, Anna")) << "the only one is taken";
    EXPECT_EQ(e.personText(), QStringLiteral("Berg, Anna"));

    // Berg is on the new list too, yet the earlier automatic choice is dropped, since two people
    // are now possible.
    e.fahrzeugartGewaehlt(OttoObd);
    EXPECT_TRUE(wert(Feld::Person).isNull()) << "a choice of two is the user's";
    EXPECT_EQ(e.personen().size(), 2);
    e.personGewaehlt(QStringLiteral("Kurz"));
    EXPECT_EQ(wert(Feld::Person), QStringLiteral("Kurz"));

    e.fahrzeugartGewaehlt(DieselObd);
    EXPECT_TRUE(e.personen().isEmpty());
    EXPECT_TRUE(wert(Feld::Person).isNull()) << "nobody is qualified for a type without training kinds";
}

TEST_F(PruefnachweisEingabeTest, EmissionsschluesselUndEuroStufe)
{
    // Keys are stored in their four-character form. Typing 45 has to be padded to **45 before the
    // look-up, or class 2 would not be found.
    euroklassen.insert(QStringLiteral("**45"), 2);
    euroklassen.insert(QStringLiteral("0603"), 5);
    euroklassen.insert(QStringLiteral("0400"), 4);
    PruefnachweisEingabe& e = neu();
    e.fahrzeugartGewaehlt(OttoObd);

    // Class 2 also answers the first registration question: Mangel10 and the panel both become 0.
    // Class 5 below turns the answer to 1.
    e.textEingegeben(Feld::SchluesselNrZu1, QStringLiteral("45"));
    EXPECT_EQ(wert(Feld::SchluesselNrZu1), QStringLiteral("**45"));
    EXPECT_EQ(wert(Feld::EuroStufe), 2);
    EXPECT_EQ(wert(Feld::Mangel10), 0);
    EXPECT_EQ(e.panelEZWert(), 0);

    e.textEingegeben(Feld::SchluesselNrZu1, QStringLiteral("0603"));
    EXPECT_EQ(wert(Feld::Mangel10), 1);

    // The answer is set to 0 by hand because class 5 has just made it 1. If Euro 4 changed the
    // answer to 1, it would show in the check below.
    e.erstzulassungGeklickt(0);
    e.textEingegeben(Feld::SchluesselNrZu1, QStringLiteral("0400"));
    EXPECT_EQ(wert(Feld::EuroStufe), 4);
    EXPECT_EQ(wert(Feld::Mangel10), 0) << "Euro 4 leaves the answer to the user";

    // Queues a no for the coming question. The unknown key is still stored in upper case, the
    // cursor goes back to the key field, and the class from the previous key stays at 4.
    antworten = {false};
    e.textEingegeben(Feld::SchluesselNrZu1, QStringLiteral("x999"));
    EXPECT_EQ(wert(Feld::SchluesselNrZu1), QStringLiteral("X999"));
    ASSERT_EQ(fragen.size(), 1);
    EXPECT_TRUE(fragen.front().startsWith(QStringLiteral("Die Emissionsschlüsselnummer X999 ist nicht hinterlegt.")));
    EXPECT_EQ(fokus, 1);
    EXPECT_EQ(wert(Feld::EuroStufe), 4);

    // For motorcycles the text stays as typed: 77 is not padded to **77, and although it is
    // unknown no second question is asked.
    e.fahrzeugartGewaehlt(Krad);
    e.textEingegeben(Feld::SchluesselNrZu1, QStringLiteral("77"));
    EXPECT_EQ(wert(Feld::SchluesselNrZu1), QStringLiteral("77")) << "no key look-up for motorcycles";
    EXPECT_EQ(fragen.size(), 1);
}

TEST_F(PruefnachweisEingabeTest, KennzeichenUndFahrzeugsuche)
{
    PruefnachweisEingabe& e = neu();
    // The plate is trimmed and put in upper case, blanks around the hyphen go, and a double blank
    // becomes one. The automatic search then receives the cleaned text, not the typed one.
    e.textEingegeben(Feld::FahrzeugKennzeichen, QStringLiteral(" ab - cd  123 "));
    EXPECT_EQ(wert(Feld::FahrzeugKennzeichen), QStringLiteral("AB-CD 123"));
    ASSERT_EQ(suchen.size(), 1u);
    EXPECT_EQ(suchen[0].text, QStringLiteral("AB-CD 123"));
    EXPECT_TRUE(suchen[0].nachKennzeichen);
    EXPECT_FALSE(suchen[0].immerZeigen);

    // A VIN is put in upper case too, and its search is marked as not being by plate. vorlage is
    // empty throughout this test, so neither search overwrites what was typed.
    e.textEingegeben(Feld::FahrzeugIdentNr, QStringLiteral("wvwzzz1jzxw000001"));
    EXPECT_EQ(wert(Feld::FahrzeugIdentNr), QStringLiteral("WVWZZZ1JZXW000001"));
    EXPECT_EQ(e.pruefziffer().ziffer, QStringLiteral("6"));
    ASSERT_EQ(suchen.size(), 2u);
    EXPECT_FALSE(suchen[1].nachKennzeichen);

    e.textEingegeben(Feld::FahrzeugKennzeichen, QStringLiteral("  "));
    EXPECT_TRUE(wert(Feld::FahrzeugKennzeichen).isNull());
    EXPECT_EQ(suchen.size(), 2u) << "no look-up for an empty text";

    // Sixteen characters, one short of a full VIN, so the check digit and its picture must
    // disappear while the user is still typing.
    e.vinEditorGeaendert(QStringLiteral("WVWZZZ1JZXW00000"));
    EXPECT_FALSE(e.pruefziffer().bild);
    EXPECT_FALSE(e.pruefziffer().ziffer);
}

TEST_F(PruefnachweisEingabeTest, UebernahmeBehaeltSpaetereFelder)
{
    // The key 0603 would give class 5, while the copied vehicle carries class 3. The difference
    // shows which of the two ends up in the record.
    euroklassen.insert(QStringLiteral("0603"), 5);
    PruefnachweisEingabe& e = neu();
    e.fahrzeugartGewaehlt(OttoObd);
    e.datumEingegeben(QDate(2024, 3, 5));
    // The values are chosen so that a wrong copying order shows. Changing the type resets
    // NichtPruefbarOBD to 0, and entering the key looks up a class, so both steps have to come
    // before the fields they would overwrite.
    vorlage = QVariantHash{{Feld::FahrzeugArt, OttoGKat},
                           {Feld::FahrzeugKennzeichen, QStringLiteral("B-XY 1")},
                           {Feld::FahrzeugIdentNr, QStringLiteral("WVWZZZ1JZXW000003")},
                           {Feld::SchluesselNrZu1, QStringLiteral("0603")},
                           {Feld::SchluesselNrZu2, QStringLiteral("0603")},
                           {Feld::SchluesselNrZu3, QStringLiteral("ABC")},
                           {Feld::EuroStufe, 3},
                           {Feld::NichtPruefbarOBD, 1},
                           {Feld::Mangel10, 1}};

    // Opened by the user, so the search is told to show itself every time, unlike the automatic
    // one after typing a plate.
    e.fahrzeugAuswaehlen(true, QStringLiteral("B-X"), QString());
    ASSERT_EQ(suchen.size(), 1u) << "the copied plate and VIN start no look-up of their own";
    EXPECT_TRUE(suchen[0].immerZeigen);
    EXPECT_EQ(suchen[0].text, QStringLiteral("B-X"));
    EXPECT_EQ(wert(Feld::FahrzeugArt), OttoGKat);
    EXPECT_EQ(wert(Feld::FahrzeugKennzeichen), QStringLiteral("B-XY 1"));
    EXPECT_EQ(wert(Feld::EuroStufe), 3) << "the copied class wins over the looked-up one";
    EXPECT_EQ(wert(Feld::NichtPruefbarOBD), 1) << "the type change reset it first";
    EXPECT_EQ(wert(Feld::Mangel10), 1);
    EXPECT_EQ(e.panelEZWert(), 1);
    // The answer 1 is copied, but the panel stays hidden because the type has changed from OttoObd
    // to OttoGKat.
    EXPECT_FALSE(e.panelEZSichtbar());
    // The check digit can be the letter X, so it has to be kept as text.
    EXPECT_EQ(e.pruefziffer().ziffer, QStringLiteral("X"));
    EXPECT_TRUE(e.maengelPlan().gruppeOhneOBD);

    // From here the search returns nothing, and the record must keep the vehicle copied before.
    vorlage.reset();
    e.fahrzeugAuswaehlen(false, QString(), QStringLiteral("WVW"));
    EXPECT_EQ(wert(Feld::FahrzeugArt), OttoGKat) << "nothing chosen, nothing changed";
}

TEST_F(PruefnachweisEingabeTest, GespeicherterDatensatzWirdNurAngezeigt)
{
    // Passed, with Mangel01 at 0 but a defect set: clicking would not lead to this combination, as
    // the defect would turn the result to failed. It shows that display takes the stored result
    // and does not work it out again.
    WerteDatensatz gespeichert{{Feld::FahrzeugArt, OttoObd},
                               {Feld::PruefungDatum, QDate(2023, 2, 1)},
                               {Feld::PruefungBestanden, 1},
                               {Feld::Mangel01, 0},
                               {QStringLiteral("Mangel05"), 1},
                               {Feld::MangelSicht, 1},
                               {Feld::PlaketteZugeteilt, 1},
                               {Feld::PlaketteJahr, 2023},
                               {Feld::Mangel10, 1},
                               {Feld::PruefungGeloescht, true},
                               {Feld::Person, QStringLiteral("Berg, Anna")}};
    // Set to zero so that just the writes made while the record is shown are counted.
    gespeichert.schreibvorgaenge = 0;
    eingabe.emplace(dienste);
    eingabe->gespeichertenZeigen(gespeichert);
    eingabe->AnzeigeAktualisieren();
    // These three inputs would change a new record. On a stored one they must write nothing and
    // leave the ticked box, the person and the panel as they were.
    eingabe->ergebnisGeklickt(Ergebnisbox::NichtBestanden, true);
    eingabe->fahrzeugartGewaehlt(OttoGKat);
    eingabe->textEingegeben(Feld::FahrzeugKennzeichen, QStringLiteral("X"));
    EXPECT_EQ(gespeichert.schreibvorgaenge, 0);
    EXPECT_TRUE(nurAngehakt(Ergebnisbox::Bestanden)) << "shown as stored, even with a defect";
    EXPECT_EQ(eingabe->siegelAntwort(), 1);
    EXPECT_EQ(eingabe->personText(), QStringLiteral("Berg, Anna"));
    EXPECT_EQ(eingabe->kopfzeile(), QStringLiteral("AU-Prüfnachweisblatt (gelöscht)"));
    EXPECT_TRUE(eingabe->panelEZSichtbar());
    EXPECT_EQ(eingabe->panelEZWert(), 1);
    EXPECT_EQ(vorgemerkt, 1);
}
