/*
 * Runs PruefnachweisPruefen over a table of cases and compares its result, its message boxes and
 * its duplicate lookup with what each row expects. A row starts from a fresh copy of one valid
 * record and changes a few fields, so rows don't depend on each other. The answers to the boxes
 * are queued in a TestPresenter before the call, because the check runs through without coming
 * back to the test. The clock is fixed first, since the texts and the date limits count from one
 * known day.
 */
#include "records/core/AUPruefungFelder.h"
#include "records/core/PruefnachweisPruefung.h"
#include "WerteDatensatz.h"

#include "platform/core/Clock.h"
#include "platform/ui/TestPresenter.h"

#include <gtest/gtest.h>

namespace {
// The texts below name 15.06.2024 and 16.06.2024 literally, so moving this date means changing
// them too.
const QDate Heute(2024, 6, 15);

const QString Fahrzeugart = QStringLiteral("Sie müssen die Fahrzeugart angeben.");
const QString Datum = QStringLiteral("Sie müssen das Datum der AU-Durchführung eingeben.");
const QString Ab2012 = QStringLiteral("Bitte geben Sie ein Prüfungsdatum ab 01.01.2012 ein.");
const QString Person = QStringLiteral("Sie müssen eine verantwortliche Person eingeben.");
const QString Fin = QStringLiteral("Sie müssen mindestens die letzten 7 Zeichen der FIN eingeben.");
const QString Siegeljahr = QStringLiteral("Bitte geben Sie das Siegeljahr an");
const QString Siegel = QStringLiteral("Sie müssen angeben, ob Sie ein Siegel zugeteilt haben.");
const QString Erstzulassung =
    QStringLiteral("Bitte geben Sie an, ob das Fahrzeug vor oder\r\nab dem 01.01.2006 erstmalig zugelassen wurde.");
// 16.06.2024 is Heute plus one day, the date the future cases enter.
const QString Zukunft = QStringLiteral("Das eingegebene Prüfungsdatum liegt in der Zukunft.\r\nSind Sie sicher, daß die "
                                       "Prüfung am 16.06.2024 durchgeführt wurde?");
const QString MaengelBestanden = QStringLiteral(
    "Es lagen Mängel an dem Fahrzeug vor.\r\n\r\nWenn Sie die Mängel repariert haben wählen Sie als Gesamtergebnis "
    "'Nach Reparatur bestanden.'\r\n\r\nWenn die Mängel nicht repariert wurden, muss das Gesamtergebnis 'nicht "
    "bestanden' sein.");
const QString Repariert =
    QStringLiteral("Geben Sie bitte die Mängel an, welche Sie\r\nvor der Abgasuntersuchung beseitigt haben.");
const QString NichtBestanden = QStringLiteral("Als Gesamtergebnis wurde nicht bestanden ausgewählt. \r\nBitte geben "
                                              "Sie mindestens einen aufgetretenen Mangel an.");
const QString KeinSiegel =
    QStringLiteral("Sind Sie sicher, dass auf dem Prüfnachweis\r\nkein Nachweis-Siegel verklebt wurde?");
const QString SechsMonate = QStringLiteral("Das Datum der AU-Durchführung liegt mehr\r\nals 6 Monate in der "
                                           "Vergangenheit.\r\n\r\nPrüfnachweis trotzdem speichern?");
// Quotes the identification number and the date of gueltig(), so a change there has to be repeated
// here.
const QString Doppelt = QStringLiteral(
    "Für das Fahrzeug mit der Fahrzeug-Ident.-Nr. WVWZZZ1JZXW000001\r\nwurde für den 15.06.2024 bereits ein "
    "AU-Prüfnachweisblatt mit \r\nzugeteilter Plakette bzw. Nachweissiegel eingetragen.\r\n\r\nMöchten Sie das "
    "Prüfnachweisblatt trotzdem speichern?");

// A new record that passes every check: today, no defect, passed, with a seal.
WerteDatensatz gueltig()
{
    // MangelSicht 1 stands for a visual check without defect; set to 0 it is defect enough for a
    // failed result. Mangel01 is the repair flag: 1 without a defect is refused, 1 with a defect
    // makes "passed" acceptable. Mangel10 holds the answer about first registration, where 0 and 1
    // both pass and an empty value raises the question.
    return {{Feld::FahrzeugArt, QStringLiteral("Otto mit G-Kat und OBD")},
            {Feld::PruefungDatum, Heute},
            {Feld::Person, QStringLiteral("Berg, Anna")},
            {Feld::FahrzeugIdentNr, QStringLiteral("WVWZZZ1JZXW000001")},
            {Feld::MangelSicht, 1},
            {Feld::PruefungBestanden, 1},
            {Feld::Mangel01, 0},
            {Feld::Mangel10, 1},
            {Feld::PlaketteZugeteilt, 1},
            {Feld::PlaketteJahr, 2024},
            {Feld::PlaketteGueltigMonat, 6}};
}

using Werte = std::vector<std::pair<QString, QVariant>>;
using ui::Button;

// One row of the table: the changes to gueltig(), the boxes in the order they must appear, and the
// result. The last two members have defaults, so that a row names them only when it departs from
// them.
struct Fall
{
    const char* name;
    Werte aenderungen;
    std::vector<std::pair<QString, Button>> meldungen; // expected text and the answer given
    bool ergebnis;
    // Handed to the check. With false, an empty Mangel10 passes without a message.
    bool panelEZ = true;
    // What the duplicate lookup reports. Even true leads to no question when the record has no
    // seal.
    bool doppelt = false;
};

// An invalid QVariant means "not answered", which is not the same as 0: PlaketteZugeteilt without
// a value is refused with Siegel, while 0 asks KeinSiegel.
const QVariant Leer;
}

// Rows that break two fields pin the order of the steps: with vehicle type and person both empty,
// the type's message alone appears. A warning or a Nein ends the check with false, a Ja lets the
// later steps run, as the row with two questions shows.
TEST(PruefnachweisPruefen, SchritteInIhrerReihenfolge)
{
    // Has to come before the first check, which compares the entered dates with this day.
    Clock::setzeFest(QDateTime(Heute, QTime(9, 0)));
    // Limits are tested from both sides. Six characters of the identification number are refused
    // and seven pass. The six months are counted as 180 days: 18.12.2023 passes, while 17.12.2023
    // asks, although six calendar months would reach back to 15.12.2023.
    const std::vector<Fall> faelle{
        {"gültig", {}, {}, true},
        {"Fahrzeugart vor allem anderen", {{Feld::FahrzeugArt, Leer}, {Feld::Person, Leer}}, {{Fahrzeugart, Button::Ok}}, false},
        {"kein Datum", {{Feld::PruefungDatum, Leer}}, {{Datum, Button::Ok}}, false},
        {"31.12.2011", {{Feld::PruefungDatum, QDate(2011, 12, 31)}}, {{Ab2012, Button::Ok}}, false},
        {"keine Person", {{Feld::Person, Leer}, {Feld::FahrzeugIdentNr, QStringLiteral("123")}}, {{Person, Button::Ok}}, false},
        {"FIN 6 Zeichen", {{Feld::FahrzeugIdentNr, QStringLiteral("123456")}}, {{Fin, Button::Ok}}, false},
        {"FIN 7 Zeichen", {{Feld::FahrzeugIdentNr, QStringLiteral("1234567")}}, {}, true},
        {"Siegel ohne Jahr", {{Feld::PlaketteJahr, Leer}}, {{Siegeljahr, Button::Ok}}, false},
        {"Siegel ohne Monat", {{Feld::PlaketteGueltigMonat, Leer}}, {{Siegeljahr, Button::Ok}}, false},
        {"Siegel unbeantwortet", {{Feld::PlaketteZugeteilt, Leer}, {Feld::Mangel10, Leer}}, {{Siegel, Button::Ok}}, false},
        {"Erstzulassung offen", {{Feld::Mangel10, Leer}}, {{Erstzulassung, Button::Ok}}, false},
        {"Erstzulassung ohne Feld", {{Feld::Mangel10, Leer}}, {}, true, false},
        {"Erstzulassung vor 2006", {{Feld::Mangel10, 0}}, {}, true},
        {"Zukunft bestätigt", {{Feld::PruefungDatum, Heute.addDays(1)}}, {{Zukunft, Button::Ja}}, true},
        {"Zukunft verneint", {{Feld::PruefungDatum, Heute.addDays(1)}}, {{Zukunft, Button::Nein}}, false},
        {"Mangel und bestanden", {{QStringLiteral("Mangel03"), 1}}, {{MaengelBestanden, Button::Ok}}, false},
        {"Mangel nach Reparatur", {{QStringLiteral("Mangel03"), 1}, {Feld::Mangel01, 1}}, {}, true},
        {"Mangel nicht bestanden", {{Feld::MangelSicht, 0}, {Feld::PruefungBestanden, 0}, {Feld::PlaketteZugeteilt, 0}},
         {}, true},
        {"Reparatur ohne Mangel", {{Feld::Mangel01, 1}}, {{Repariert, Button::Ok}}, false},
        {"nicht bestanden ohne Mangel", {{Feld::PruefungBestanden, 0}}, {{NichtBestanden, Button::Ok}}, false},
        {"Ergebnis leer ohne Mangel", {{Feld::PruefungBestanden, Leer}}, {{NichtBestanden, Button::Ok}}, false},
        {"nur Prüfbereitschaft, nicht bestanden", {{Feld::Mangel02, 1}, {Feld::PruefungBestanden, 0}},
         {{NichtBestanden, Button::Ok}}, false},
        {"kein Siegel bestätigt", {{Feld::PlaketteZugeteilt, 0}, {Feld::PlaketteJahr, Leer}}, {{KeinSiegel, Button::Ja}},
         true},
        {"kein Siegel verneint", {{Feld::PlaketteZugeteilt, 0}}, {{KeinSiegel, Button::Nein}}, false},
        {"181 Tage zurück", {{Feld::PruefungDatum, Heute.addDays(-181)}}, {{SechsMonate, Button::Nein}}, false},
        {"180 Tage zurück", {{Feld::PruefungDatum, Heute.addDays(-180)}}, {}, true},
        {"Doppelt bestätigt", {}, {{Doppelt, Button::Ja}}, true, true, true},
        {"Doppelt verneint", {}, {{Doppelt, Button::Nein}}, false, true, true},
        {"Doppelt ohne Siegel zählt nicht", {{Feld::PlaketteZugeteilt, 0}}, {{KeinSiegel, Button::Ja}}, true, true, true},
        {"Fragen nacheinander",
         {{Feld::PruefungDatum, Heute.addDays(1)}, {Feld::PlaketteZugeteilt, 0}},
         {{Zukunft, Button::Ja}, {KeinSiegel, Button::Ja}},
         true},
        {"gelöscht wird nicht geprüft", {{Feld::PruefungGeloescht, true}, {Feld::FahrzeugArt, Leer}}, {}, true},
    };
    for (const Fall& f : faelle) {
        // The rows share the same assertions, so the row's name is needed to tell which one
        // failed.
        SCOPED_TRACE(f.name);
        WerteDatensatz ds = gueltig();
        for (const auto& [feld, wert] : f.aenderungen)
            ds.setzen(feld, wert);
        // Collects the arguments of the lookup; declared outside the inner block because it is
        // read after the presenter is gone.
        std::vector<std::pair<QString, QDate>> gesucht;
        bool ergebnis;
        {
            // A presenter per row, so that messages() holds this row's boxes and no earlier ones.
            ui::TestPresenter presenter;
            for (const auto& [text, antwort] : f.meldungen)
                presenter.answer(antwort);
            // Stands in for the search in the database: notes what was asked and answers with the
            // row's value.
            ergebnis = PruefnachweisPruefen(ds, f.panelEZ, [&](const QString& vin, const QDate& datum) {
                gesucht.emplace_back(vin, datum);
                return f.doppelt;
            });
            // Must stop the test on a mismatch, because the loop below uses the expected index on
            // the presenter's list.
            ASSERT_EQ(presenter.messages().size(), qsizetype(f.meldungen.size()));
            for (std::size_t i = 0; i < f.meldungen.size(); ++i) {
                const ui::Message& m = presenter.messages()[qsizetype(i)];
                EXPECT_EQ(m.text, f.meldungen[i].first);
                EXPECT_EQ(m.caption, QStringLiteral("Tarvex"));
                // The kind of box follows from the expected answer: Ok belongs to a warning with
                // that one button, Ja or Nein to a question offering both. Zukunft with
                // Button::Nein therefore expects the question icon and two buttons.
                const bool frage = f.meldungen[i].second != Button::Ok;
                EXPECT_EQ(m.icon, frage ? ui::Icon::Question : ui::Icon::Warning);
                const QList<Button> knoepfe = frage ? QList<Button>{Button::Ja, Button::Nein} : QList<Button>{Button::Ok};
                EXPECT_EQ(m.buttons, knoepfe);
            }
        }
        EXPECT_EQ(ergebnis, f.ergebnis);
        // A row refused at an earlier step never gets to the lookup, so the arguments are compared
        // only if a call was made.
        if (!gesucht.empty()) {
            EXPECT_EQ(gesucht.front().first, ds.text(Feld::FahrzeugIdentNr));
            EXPECT_EQ(gesucht.front().second, ds.datum(Feld::PruefungDatum));
        }
    }
    // Lets go of the fixed time so that tests running later in the same process don't inherit it.
    Clock::zuruecksetzen();
}
