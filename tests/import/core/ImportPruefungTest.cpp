// The checks of a completed import record before its hand-over, in their order.
#include "ImportUmgebung.h"

#include "import/core/ImportPruefung.h"
#include "records/core/AUPruefungFelder.h"
#include "records/core/Feldwerte.h"
#include "support/QtDruck.h"

#include <functional>

namespace {

using ui::Button;

// Takes one record with all its entries, alters it for each case and checks how ImportPruefen and
// ImportSpeichernVorpruefen respond. The table test spoils a fresh copy, answers the dialog with
// No and compares its text and caption. The second test says Yes to the question about earlier
// seals, looks at what the call changed in the record, and then turns to the checks of the save.
// Both measure dates against the clock that SetUp fixes at 10 March 2026.
class ImportPruefungTest : public ImportUmgebung
{
protected:
    // Complete and passed, tested the day before today (10 March 2026), seal 2026.
    static Feldwerte vollstaendig()
    {
        Feldwerte d;
        d.setzen(Feld::FahrzeugArt, QStringLiteral("Otto mit G-Kat"));
        d.setzen(Feld::Person, QStringLiteral("Müller, Jürgen"));
        d.setzen(Feld::FahrzeugIdentNr, QStringLiteral("WDB2030461A000001"));
        d.setzen(Feld::SchluesselNrZu1, QStringLiteral("0434"));
        d.setzen(Feld::PruefungDatum, QDate(2026, 3, 9));
        d.setzen(Feld::PlaketteZugeteilt, 1);
        d.setzen(Feld::PlaketteJahr, 2026);
        // With the month filled here, the second test can see that ImportPruefen empties it.
        d.setzen(Feld::PlaketteGueltigMonat, 3);
        // The 1 here does not count as a defect: the second test ends with KeinMangel at 1 for
        // this very record.
        d.setzen(Feld::MangelSicht, 1);
        d.setzen(Feld::PruefungBestanden, 1);
        // At 0 no repair is claimed. The case "repaired nothing" sets 1 and is asked which defects
        // were removed beforehand.
        d.setzen(Feld::Mangel01, 0);
        return d;
    }

    // The table test hands each case a copy, so a panel switched on for one case is off again for
    // the next.
    im::ImportPruefungUmgebung umgebung;
    // Dates the callback below reports as earlier seals. Left empty, they raise no question, which
    // the table test needs to see just its one message per case.
    QList<QDate> frueher;

    void SetUp() override
    {
        ImportUmgebung::SetUp();
        // The callback ignores vehicle and record and reads the list when it is called, so a test
        // may fill it after SetUp. Copies of the environment still read this same list.
        umgebung.fruehereSiegel = [this](const QString&, const QVariant&) { return frueher; };
    }
};

TEST_F(ImportPruefungTest, EachCheckRefusesWithItsText)
{
    struct Fall
    {
        const char* name;
        // Gets the environment as well as the record, because the case on first registration also
        // has to show a panel.
        std::function<void(Feldwerte&, im::ImportPruefungUmgebung&)> aendern;
        QString text; // the warning, or the question answered No
        // The caption most checks use; the open diesel weight is the one case that replaces it.
        QString titel = QStringLiteral("Tarvex");
    };
    const QString tarvexIm = QStringLiteral("Tarvex - Importmodul");
    // The date cases sit at their limits: 11 March 2026 is one day after the fixed today, and 10
    // September 2025, exactly six calendar months back, already brings the question about old
    // tests.
    const std::vector<Fall> faelle{
        {"open diesel weight", [](Feldwerte& d, auto&) { d.setzen(Feld::FahrzeugArt, QStringLiteral("Diesel (bitte zul. ges. Gew. wählen)")); },
         QStringLiteral("Bei Dieselfahrzeugen müssen Sie angeben ob das \r\nzul. ges. Gew. die 3,5 t überschreitet."), tarvexIm},
        {"no vehicle type", [](Feldwerte& d, auto&) { d.leeren(Feld::FahrzeugArt); },
         QStringLiteral("Sie müssen die Fahrzeugart angeben.")},
        {"no person", [](Feldwerte& d, auto&) { d.leeren(Feld::Person); },
         QStringLiteral("Sie müssen eine verantwortliche Person eingeben.")},
        {"short VIN", [](Feldwerte& d, auto&) { d.setzen(Feld::FahrzeugIdentNr, QStringLiteral("A000001").left(6)); },
         QStringLiteral("Sie müssen mindestens die letzten 7 Zeichen der FIN eingeben.")},
        {"seal without year", [](Feldwerte& d, auto&) { d.leeren(Feld::PlaketteJahr); },
         QStringLiteral("Bitte geben Sie das Siegeljahr an")},
        {"undetermined seal", [](Feldwerte& d, auto&) { d.setzen(Feld::PlaketteZugeteilt, -1); },
         QStringLiteral("Sie müssen angeben, ob Sie ein Siegel zugeteilt haben.")},
        {"first registration unknown",
         [](Feldwerte& d, im::ImportPruefungUmgebung& u) {
             // Both halves are set: the panel is visible and the answer is undetermined, with -1
             // as in the seal case above.
             u.panelEZSichtbar = true;
             d.setzen(Feld::Mangel10, -1);
         },
         QStringLiteral("Bitte geben Sie an, ob das Fahrzeug vor oder\r\nab dem 01.01.2006 erstmalig zugelassen wurde.")},
        {"future", [](Feldwerte& d, auto&) { d.setzen(Feld::PruefungDatum, QDate(2026, 3, 11)); },
         QStringLiteral("Das eingegebene Prüfungsdatum liegt in der Zukunft.\r\nSind Sie sicher, daß die Prüfung am "
                        "11.03.2026 durchgeführt wurde?")},
        {"defect but passed", [](Feldwerte& d, auto&) { d.setzen(QStringLiteral("MangelFunktionLambda"), 1); },
         QStringLiteral("Es lagen Mängel an dem Fahrzeug vor.\r\n\r\nWenn Sie die Mängel repariert haben wählen Sie als "
                        "Gesamtergebnis 'Nach Reparatur bestanden.'\r\n\r\nWenn die Mängel nicht repariert wurden muß "
                        "das Gesamtergebnis 'nicht bestanden' sein.")},
        {"repaired nothing", [](Feldwerte& d, auto&) { d.setzen(Feld::Mangel01, 1); },
         QStringLiteral("Geben Sie bitte die Mängel an, welche Sie\r\nvor der Abgasuntersuchung beseitigt haben.")},
        {"failed without defect",
         [](Feldwerte& d, auto&) {
             d.setzen(Feld::PruefungBestanden, 0);
             // A failed record that still had its seal would contradict itself; without it, the
             // missing defect is what is left to report.
             d.setzen(Feld::PlaketteZugeteilt, 0);
         },
         QStringLiteral("Als Gesamtergebnis wurde nicht bestanden ausgewählt. \r\nBitte geben Sie mindestens einen "
                        "aufgetretenen Mangel an.")},
        {"passed without seal", [](Feldwerte& d, auto&) { d.setzen(Feld::PlaketteZugeteilt, 0); },
         QStringLiteral("Sind Sie sicher, dass auf dem Prüfnachweis\r\nkein Nachweis-Siegel verklebt wurde?")},
        {"older than six months", [](Feldwerte& d, auto&) { d.setzen(Feld::PruefungDatum, QDate(2025, 9, 10)); },
         QStringLiteral("Das Datum der AU-Durchführung liegt mehr\r\nals 6 Monate in der Vergangenheit.\r\n\r\n"
                        "Prüfnachweis trotzdem speichern?")},
    };
    for (const Fall& f : faelle) {
        werteZuruecksetzen();
        Feldwerte d = vollstaendig();
        im::ImportPruefungUmgebung u = umgebung;
        f.aendern(d, u);
        ui::TestPresenter presenter;
        // The same No serves warnings and questions, and in both the call has to return false.
        presenter.answer(Button::Nein);
        EXPECT_FALSE(im::ImportPruefen(d, u)) << f.name;
        // One message means that checking stopped at the first refusal. The ASSERT also protects
        // the index below, and when it fails the remaining cases are not run.
        ASSERT_EQ(presenter.messages().size(), 1) << f.name;
        EXPECT_EQ(presenter.messages()[0].text, f.text) << f.name;
        EXPECT_EQ(presenter.messages()[0].caption, f.titel) << f.name;
    }
}

TEST_F(ImportPruefungTest, EarlierSealsAreNamedAndTheRecordIsTidied)
{
    // Two dates show how the text joins them: "05.01.2026 und 07.02.2026".
    frueher = {QDate(2026, 1, 5), QDate(2026, 2, 7)};
    Feldwerte d = vollstaendig();
    ui::TestPresenter presenter;
    presenter.answer(Button::Ja);
    ASSERT_TRUE(im::ImportPruefen(d, umgebung));
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages()[0].text,
              QStringLiteral("Für das Fahrzeug mit der Fahrzeug-Ident.-Nr. WDB2030461A000001\r\nwurde für den 05.01.2026 "
                             "und 07.02.2026 bereits ein AU-Prüfnachweisblatt mit \r\nzugeteiltem Nachweissiegel "
                             "eingetragen.\r\n\r\nMöchten Sie das Prüfnachweisblatt trotzdem speichern?"));
    EXPECT_TRUE(d.leer(Feld::PlaketteGueltigMonat)) << "a seal record keeps no month";
    // The complete record never sets this field, so the 1 was entered by ImportPruefen.
    EXPECT_EQ(d.zahl(Feld::KeinMangel), 1);

    // The checks of the save itself: the emission key, then a test date from 2012 on.
    Feldwerte ohneSchluessel = vollstaendig();
    ohneSchluessel.leeren(Feld::SchluesselNrZu1);
    Feldwerte alt = vollstaendig();
    // One day before the first date accepted, 1 January 2012.
    alt.setzen(Feld::PruefungDatum, QDate(2011, 12, 31));
    presenter.answer(Button::Ok);
    presenter.answer(Button::Ok);
    EXPECT_FALSE(im::ImportSpeichernVorpruefen(ohneSchluessel, umgebung));
    EXPECT_FALSE(im::ImportSpeichernVorpruefen(alt, umgebung));
    // The unchanged record now passes without a dialog, although the earlier seals are still
    // listed.
    umgebung.schluesselSichtbar = false;
    EXPECT_TRUE(im::ImportSpeichernVorpruefen(vollstaendig(), umgebung));
    // One question from ImportPruefen and two refusals from the save checks; the third save check
    // added none.
    ASSERT_EQ(presenter.messages().size(), 3);
    EXPECT_EQ(presenter.messages()[1].text,
              QStringLiteral("Bitte geben Sie die Emissionsschlüsselnummer\r\nbei 'Schl. Nr. zu 1/Feld 14.1' ein."));
    EXPECT_EQ(presenter.messages()[1].caption, QStringLiteral("Tarvex - Importmodul"));
    EXPECT_EQ(presenter.messages()[2].text, QStringLiteral("Bitte geben Sie ein Prüfungsdatum ab 01.01.2012 ein."));
}

} // namespace
