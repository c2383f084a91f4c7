// The reactions of the import record form while a record is completed.
#include "ImportUmgebung.h"

#include "import/core/ImportEingabe.h"
#include "records/core/AUPruefungFelder.h"
#include "records/core/Fahrzeugarten.h"
#include "records/core/Feldwerte.h"
#include "records/core/Maengelfelder.h"
#include "support/QtDruck.h"

namespace {

// Field names written out as text; they address a record in the same way as the Feld constants.
const QString Leerlauf = QStringLiteral("MangelFunktionLeerlaufdrehzahl");
const QString Lambda = QStringLiteral("MangelFunktionLambda");

// Supplies the form with scripted services and a ready record. The services read the fixture's
// members at the moment of the call, so a test can change personen or antwort midway and the form
// meets the new value at its next request.
class ImportEingabeTest : public ImportUmgebung
{
protected:
    im::ImportEingabeDienste dienste()
    {
        im::ImportEingabeDienste d;
        d.leitfaden4Aktiv = true;
        for (const Fahrzeugart& art : Fahrzeugarten())
            d.fahrzeugarten << art.text;
        d.personalLaden = [this](const QString&) { return personen; };
        // Knows two keys, both in completed four-character form. Any other key gives no value,
        // which makes the form ask the user whether the key is right.
        d.euroklasse = [](const QString& schluessel) -> std::optional<int> {
            if (schluessel == u"**34")
                return 5;
            if (schluessel == u"0434")
                return 4;
            return std::nullopt;
        };
        // Notes the text of the question before answering, so a test can check both the wording
        // and the effect of a yes or no.
        d.frage = [this](const QString& text) {
            fragen << text;
            return antwort;
        };
        // Two years for every vehicle type: a test in June 2009 gives a sticker valid until June
        // 2011.
        d.gueltigkeitMonate = [](const QString&) { return 24; };
        d.leerlaufVormerken = [this] { ++vorgemerkt; };
        return d;
    }

    // A passed petrol OBD record of 2026 with a seal, as the import stores it.
    Feldwerte importdatensatz(const QString& art = QStringLiteral("Otto mit G-Kat und OBD"))
    {
        Feldwerte d;
        d.setzen(Feld::FahrzeugArt, art);
        d.setzen(Feld::PruefungDatum, QDate(2026, 3, 9));
        d.setzen(Feld::PruefungJahr, 2026);
        d.setzen(Feld::Person, QStringLiteral("Müller, Jürgen"));
        d.setzen(Feld::FahrzeugIdentNr, QStringLiteral("WDB2030461A000001"));
        d.setzen(Feld::SchluesselNrZu1, QStringLiteral("0434"));
        d.setzen(Feld::PruefungBestanden, 1);
        d.setzen(Feld::Mangel01, 0);
        // The value 1 in this field is no reported defect: the record counts as passed with it,
        // and a fresh start of the defects sets it to 1 again.
        d.setzen(Feld::MangelSicht, 1);
        d.setzen(Feld::Mangel10, 0);
        d.setzen(Feld::PlaketteZugeteilt, 1);
        d.setzen(Feld::PlaketteJahr, 2026);
        // An explicit 0 means checked and without defect; an empty field means not answered yet.
        // The tests rely on this difference.
        for (const QString& f : {Leerlauf, Lambda, QStringLiteral("Mangel02")})
            d.setzen(f, 0);
        return d;
    }

    QStringList personen{QStringLiteral("Müller, Jürgen")};
    QStringList fragen;
    bool antwort = true;
    // Counts the form's requests for deferred work. Nothing is run here, so a test that needs the
    // work done calls the form's Leerlauf method itself.
    int vorgemerkt = 0;
};

TEST_F(ImportEingabeTest, ADefectTurnsTheResultAndTheSealAnswerAndBack)
{
    im::ImportEingabe e(dienste());
    Feldwerte d = importdatensatz();
    // The form writes into the record passed here, so the tests read the effect of each click
    // straight from d.
    e.bearbeitenBeginnen(d);
    ASSERT_TRUE(e.ergebnisAngehakt(Ergebnisbox::Bestanden));
    EXPECT_EQ(e.siegelBeschriftung(), QStringLiteral("Siegel verklebt:"));
    EXPECT_EQ(e.jahrText(), QStringLiteral("2026"));

    // One defect turns the pass into a fail and empties the seal answer and its year. They become
    // empty and not 0, so the question is open again.
    e.mangelGeklickt(Leerlauf, true);
    EXPECT_EQ(d.zahl(Feld::PruefungBestanden), 0);
    EXPECT_TRUE(d.leer(Feld::PlaketteZugeteilt));
    EXPECT_TRUE(d.leer(Feld::PlaketteJahr));
    EXPECT_TRUE(e.ergebnisAngehakt(Ergebnisbox::NichtBestanden));
    EXPECT_FALSE(e.siegelAntwort().has_value());

    // Taking back the last defect restores the pass, the seal answer and the year 2026 without
    // further clicks.
    e.mangelGeklickt(Leerlauf, false);
    EXPECT_EQ(d.zahl(Feld::PruefungBestanden), 1);
    EXPECT_EQ(d.zahl(Feld::PlaketteZugeteilt), 1);
    EXPECT_EQ(d.zahl(Feld::PlaketteJahr), 2026);
    EXPECT_TRUE(e.ergebnisAngehakt(Ergebnisbox::Bestanden));

    // "Nach Reparatur bestanden" with the defect keeps the pass; "nicht bestanden" takes the seal back.
    e.mangelGeklickt(Leerlauf, true);
    // This box sets Mangel01, the mark for repaired defects, and with it a pass and a seal are
    // allowed although the defect stays recorded.
    e.ergebnisGeklickt(Ergebnisbox::NachReparaturBestanden, true);
    EXPECT_EQ(d.zahl(Feld::Mangel01), 1);
    EXPECT_EQ(d.zahl(Feld::PruefungBestanden), 1);
    EXPECT_EQ(d.zahl(Feld::PlaketteZugeteilt), 1);
    e.ergebnisGeklickt(Ergebnisbox::NichtBestanden, true);
    EXPECT_EQ(d.zahl(Feld::PruefungBestanden), 0);
    EXPECT_TRUE(d.leer(Feld::PlaketteZugeteilt));
}

TEST_F(ImportEingabeTest, AnOpenDieselWeightOffersTheTwoClassesAndKeepsTheDefects)
{
    im::ImportEingabe e(dienste());
    // The type says diesel with OBD but leaves the weight open, so the form offers the two weight
    // classes instead of the full list and puts the focus there.
    Feldwerte d = importdatensatz(FahrzeugartOffen::DieselOBD);
    d.setzen(QStringLiteral("MangelFunktionTruebungswert"), 1);
    d.setzen(Feld::PruefungBestanden, 0);
    e.bearbeitenBeginnen(d);
    EXPECT_EQ(e.fahrzeugartAuswahl(), (QStringList{QStringLiteral("Diesel bis 3,5 t. zul.ges.Gew. mit OBD"),
                                                   QStringLiteral("Diesel über 3,5 t. zul.ges.Gew. mit OBD")}));
    EXPECT_TRUE(e.fahrzeugartAktiviert());
    EXPECT_EQ(e.fokus(), im::ImportFokus::Fahrzeugart);

    // Settling the weight keeps the opacity defect, the person and the other answers, in contrast
    // to a choice from the full list.
    e.fahrzeugartGewaehlt(QStringLiteral("Diesel über 3,5 t. zul.ges.Gew. mit OBD"));
    EXPECT_EQ(d.text(Feld::FahrzeugArt), QStringLiteral("Diesel über 3,5 t. zul.ges.Gew. mit OBD"));
    EXPECT_EQ(d.zahl(QStringLiteral("MangelFunktionTruebungswert")), 1);
    EXPECT_EQ(d.zahl(Feld::Mangel10), 0);
    EXPECT_EQ(d.text(Feld::Person), QStringLiteral("Müller, Jürgen"));

    // A decided type cannot be changed; the focus goes to the plate.
    im::ImportEingabe entschieden(dienste());
    Feldwerte otto = importdatensatz();
    entschieden.bearbeitenBeginnen(otto);
    EXPECT_FALSE(entschieden.fahrzeugartAktiviert());
    EXPECT_EQ(entschieden.fokus(), im::ImportFokus::Kennzeichen);
}

TEST_F(ImportEingabeTest, ChoosingATypeFromTheFullListStartsTheDefectsAfresh)
{
    im::ImportEingabe e(dienste());
    Feldwerte d = importdatensatz(QString());
    d.setzen(Lambda, 1);
    // The person is emptied so that a name found later can only come from the choice of the type.
    d.setzen(Feld::Person, QVariant());
    personen = {QStringLiteral("A, B"), QStringLiteral("C, D")};
    e.bearbeitenBeginnen(d);
    EXPECT_EQ(e.fahrzeugartAuswahl().size(), 9);
    EXPECT_EQ(e.fokus(), im::ImportFokus::Fahrzeugart);

    e.fahrzeugartGewaehlt(QStringLiteral("Otto mit G-Kat"));
    // The defect noted before the choice becomes empty and not 0, because the answers start afresh
    // with the new type.
    EXPECT_TRUE(d.leer(Lambda));
    EXPECT_EQ(d.zahl(Feld::MangelSicht), 1);
    EXPECT_EQ(d.zahl(Feld::NichtPruefbarOBD), 0);
    EXPECT_TRUE(d.leer(Feld::Person)) << "two trained persons: the user chooses";
    EXPECT_EQ(e.personen(), personen);

    // The staff list is asked for again with every chosen type. With two names the field stays
    // empty, with one name it is filled.
    personen = {QStringLiteral("A, B")};
    e.fahrzeugartGewaehlt(QStringLiteral("Kraftrad mit G-Kat"));
    EXPECT_EQ(d.text(Feld::Person), QStringLiteral("A, B")) << "the only trained person is taken";
    EXPECT_TRUE(d.leer(Feld::NichtPruefbarOBD));
    EXPECT_FALSE(e.maengelPlan().schluesselNrZu1);
}

TEST_F(ImportEingabeTest, ExhaustGroupOfAnOBDVehicleFrom2006FollowsReadiness)
{
    im::ImportEingabe e(dienste());
    Feldwerte d = importdatensatz();
    // A reported lambda defect, an unanswered idle speed and the repaired mark: the record still
    // counts as passed, and the empty field shows later whether it gets filled.
    d.setzen(Lambda, 1);
    d.setzen(Leerlauf, QVariant());
    d.setzen(Feld::Mangel01, 1);
    e.bearbeitenBeginnen(d);
    EXPECT_TRUE(e.maengelPlan().gruppeAbgas) << "before 2006 the exhaust is measured";
    EXPECT_TRUE(e.panelEZSichtbar());

    // Answers that the vehicle was first registered from 2006 on. The exhaust group could now go,
    // but the lambda defect still holds it.
    e.erstzulassungGeklickt(1);
    EXPECT_TRUE(e.maengelPlan().gruppeAbgas) << "a reported exhaust defect keeps the group";
    e.mangelGeklickt(Lambda, false);
    // Runs the deferred work by hand, since the service merely counts requests. Afterwards the
    // group is gone and the unanswered idle speed has become 0.
    e.Leerlauf();
    EXPECT_FALSE(e.maengelPlan().gruppeAbgas);
    EXPECT_EQ(d.zahl(Leerlauf), 0);

    e.mangelGeklickt(QStringLiteral("Mangel02"), true);
    EXPECT_TRUE(e.maengelPlan().gruppeAbgas) << "readiness not given: the exhaust is measured";
    EXPECT_GT(vorgemerkt, 0);
}

TEST_F(ImportEingabeTest, EmissionKeyIsCompletedAndAnUnknownOneIsAsked)
{
    im::ImportEingabe e(dienste());
    Feldwerte d = importdatensatz();
    e.bearbeitenBeginnen(d);

    // Two digits are completed with two asterisks in front, so 34 becomes **34, which the scripted
    // list maps to class 5.
    EXPECT_TRUE(e.textEingegeben(Feld::SchluesselNrZu1, QStringLiteral("34")));
    EXPECT_EQ(d.text(Feld::SchluesselNrZu1), QStringLiteral("**34"));
    EXPECT_EQ(d.zahl(Feld::EuroStufe), 5);
    EXPECT_EQ(d.zahl(Feld::Mangel10), 0) << "the import form leaves the first registration to the user";

    antwort = false;
    // The input is put into upper case before the lookup, so the question names ZZ99. After a no
    // the entry is refused and class 5 from the key before stays.
    EXPECT_FALSE(e.textEingegeben(Feld::SchluesselNrZu1, QStringLiteral("zz99")));
    EXPECT_EQ(fragen, QStringList{QStringLiteral("Die Emissionsschlüsselnummer ZZ99 ist nicht hinterlegt.\r\n"
                                                 "Sind Sie sicher, dass die Schlüsselnummer richtig ist?")});
    EXPECT_EQ(d.zahl(Feld::EuroStufe), 5);
    antwort = true;
    // After a yes the unknown key is accepted and the class falls to 0, so the class of the
    // earlier key does not linger.
    EXPECT_TRUE(e.textEingegeben(Feld::SchluesselNrZu1, QStringLiteral("9999")));
    EXPECT_EQ(d.zahl(Feld::EuroStufe), 0);

    // The plate is put into upper case, blanks at the ends and around the hyphen go, and the
    // double blank shrinks to one.
    e.textEingegeben(Feld::FahrzeugKennzeichen, QStringLiteral(" hh - ab  12 "));
    EXPECT_EQ(d.text(Feld::FahrzeugKennzeichen), QStringLiteral("HH-AB 12"));
}

TEST_F(ImportEingabeTest, StickerModeBefore2010AndSealModeAfter)
{
    im::ImportEingabe e(dienste());
    Feldwerte d = importdatensatz(QStringLiteral("Otto mit G-Kat"));
    e.bearbeitenBeginnen(d);
    e.datumEingegeben(QDate(2009, 6, 15));
    EXPECT_FALSE(e.siegelModus());
    EXPECT_EQ(e.siegelBeschriftung(), QStringLiteral("Plakette zugeteilt:"));
    EXPECT_EQ(e.jahrBeschriftung(), QStringLiteral("gültig bis:"));
    EXPECT_TRUE(e.monatSichtbar());
    EXPECT_EQ(d.zahl(Feld::PlaketteJahr), 2011) << "two years of validity";
    EXPECT_EQ(d.zahl(Feld::PlaketteGueltigMonat), 6);
    // The choice runs from the year before the test to the last possible year of validity, here
    // 2008 to 2011.
    EXPECT_EQ(e.siegeljahre(), (QStringList{QStringLiteral("2008"), QStringLiteral("2009"), QStringLiteral("2010"),
                                            QStringLiteral("2011")}));

    // Moving the date over the change of rules on the same record must also clear the month, which
    // has no meaning for a seal.
    e.datumEingegeben(QDate(2010, 2, 1));
    EXPECT_TRUE(e.siegelModus());
    EXPECT_FALSE(e.jahrEditorSichtbar());
    EXPECT_EQ(d.zahl(Feld::PlaketteJahr), 2010);
    EXPECT_TRUE(d.leer(Feld::PlaketteGueltigMonat));
    // The record holds the plain number 2010, while the form shows the text with its suffix. As
    // the sole choice it needs no editor.
    EXPECT_EQ(e.jahrText(), QStringLiteral("2010/ohne"));
    EXPECT_EQ(e.siegeljahre(), QStringList{QStringLiteral("2010/ohne")});

    // Answering no to the seal empties the year and locks it, so no year can stand beside a
    // refused seal.
    e.siegelGeklickt(0);
    EXPECT_TRUE(d.leer(Feld::PlaketteJahr));
    EXPECT_FALSE(e.jahrAktiviert());
}

} // namespace
