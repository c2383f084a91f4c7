/*
 * Drives the form for issuing particulate stickers without a window. The dialogs and notifications
 * it needs are lambdas that record each call and answer from fixture members, while message boxes
 * take answers queued in the presenter beforehand. A test fills the fields of the form's record,
 * saves or deletes, and reads issues, stock journal and seal numbers back from the database.
 * Deleting, closing during input and some colour decisions are only noted at first and run when
 * SchwebendeAktionenAusfuehren is called, so their answers have to be queued before that call.
 */
#include "records/core/FeinstaubFelder.h"
#include "records/core/Feinstaubplaketten.h"

#include "FeinstaubTestUmgebung.h"
#include "platform/db/Error.h"
#include "records/core/PlakettenBestand.h"
#include "records/core/Pruefnachweisblatt.h"

namespace {

using ui::Button;
using namespace FeinstaubFeld;

// Holds one form at a time together with everything its environment reports. The lambdas capture
// the fixture and read m_wahl and m_treffer at the moment they are called, so a test can change
// the answers after the form has been built.
class Vergabetest : public FeinstaubDaten
{
protected:
    std::optional<int> m_wahl;      // the seal number dialog D answers with
    QStringList m_dialogD;          // the types dialog D was shown for
    std::optional<QVariantHash> m_treffer; // what the look-up answers with
    // The look-ups the form asked for, in order; their number shows whether a step triggered a
    // search.
    QList<Fahrzeugsuche> m_suchen;
    int m_datumFokussiert = 0;
    int m_statuszeile = 0;
    int m_geschlossen = 0;
    // A pointer, so that maske() can swap the form for one with another way of managing seals, and
    // a test can delete it early.
    std::unique_ptr<Feinstaubplaketten> m_maske;

    void SetUp() override
    {
        StockDaten::SetUp();
        maske(Siegelverwaltung::Anzahl);
    }

    void maske(Siegelverwaltung siegel)
    {
        // Deletes the old form first. Without this line make_unique would build the new one while
        // the old one is still alive, and both would work on m_db at once.
        m_maske.reset();
        m_maske = std::make_unique<Feinstaubplaketten>(
            m_db, FeinstaubplakettenUmgebung{
                      siegel,
                      [this](const QString& typ) {
                          m_dialogD << typ;
                          return m_wahl;
                      },
                      [this](const Fahrzeugsuche& suche) {
                          m_suchen << suche;
                          return m_treffer;
                      },
                      [this] { ++m_datumFokussiert; },
                      [this] { ++m_statuszeile; },
                      [this] { ++m_geschlossen; },
                  });
    }

    // Looked up anew on each call, because maske() replaces the form and a reference kept from
    // before would belong to the old one.
    db::Field& feld(const QString& name) { return m_maske->MD().FieldByName(name); }

    // A new issue of a domestic diesel car, dated ausgabe, of that colour.
    void neu(std::optional<int> farbe, QDate ausgabe = QDate(2024, 6, 10), const QString& kennzeichen = "b - ab  123")
    {
        // A failed ASSERT leaves only this helper, not the calling test, which would go on with a
        // form that is not in input mode.
        ASSERT_TRUE(m_maske->Neu());
        // Setting the plate below starts a look-up. Without a hit, it cannot overwrite the fields
        // that the test is about to set.
        m_treffer.reset();
        // SetText passes through the tidying of typed input: "b - ab  123" becomes "B-AB 123", the
        // form in which the tests find it again.
        feld(FahrzeugKennzeichen).SetText(kennzeichen);
        feld(AusgabeDatum).SetValue(ausgabe);
        if (farbe)
            m_maske->FarbeGewaehlt(*farbe);
    }

    QVariantList gespeichert(int id)
    {
        // value(0) gives an empty list when no row has this ID, so a missing issue shows up as a
        // failed comparison and not as an access out of range.
        return zeilen("SELECT FahrzeugKennzeichen, Land, AusgabeDatum, Feinstaubplakette, Geloescht FROM Feinstaub "
                      "WHERE ID = " + QString::number(id))
            .value(0);
    }

    QList<QVariantList> zeilen(const QString& sql) { return Abfragezeilen(m_db, sql); }

    // Relies on the form leaving its table on the issue it has just saved or deleted.
    int aktuelleId() { return m_maske->T_Feinstaub().FieldByName(ID).AsInteger(); }
};

TEST_F(Vergabetest, PruefungenVorDemSpeichern)
{
    // The dates fit a test day of 15.06.2024. From 18.12.2023 that makes 13 + 31 + 29 + 31 + 30 +
    // 31 + 15 = 180 days, which passes without a question; 17.12.2023 makes 181 and asks.
    // 16.06.2024 is one day ahead and counts as future. Colour -1 is refused just like a missing
    // colour, whereas 0 can be saved.
    const struct {
        const char* fall;
        std::optional<QDate> ausgabe;
        std::optional<int> farbe;
        QList<Button> antworten;
        QStringList meldungen;
        bool gespeichert;
    } faelle[] = {
        {"ohne Datum", std::nullopt, 4, {Button::Ok}, {"Bitte geben Sie das Datum der Ausgabe ein."}, false},
        {"ohne Farbe", QDate(2024, 6, 10), std::nullopt, {Button::Ok},
         {"Bitte geben Sie die Farbe der verklebten\r\nFeinstaubplakette an."}, false},
        {"Farbe nicht ermittelt", QDate(2024, 6, 10), -1, {Button::Ok},
         {"Bitte geben Sie die Farbe der verklebten\r\nFeinstaubplakette an."}, false},
        {"genau 180 Tage", QDate(2023, 12, 18), 0, {}, {}, true},
        {"181 Tage, Nein", QDate(2023, 12, 17), 0, {Button::Nein},
         {"Das Datum der Ausgabe liegt mehr\r\nals 6 Monate in der Vergangenheit.\r\n\r\nPlakettenvergabe trotzdem "
          "speichern?"},
         false},
        {"181 Tage, Ja", QDate(2023, 12, 17), 0, {Button::Ja}, {"Das Datum der Ausgabe liegt mehr\r\nals 6 Monate in der "
                                                               "Vergangenheit.\r\n\r\nPlakettenvergabe trotzdem speichern?"},
         true},
        {"Zukunft", QDate(2024, 6, 16), 0, {Button::Nein},
         {"Das Datum der Ausgabe liegt in der Zukunft.\r\nSind Sie sicher, daß die Plakette am 16.06.2024 verklebt "
          "wurde?"},
         false},
    };
    for (const auto& f : faelle) {
        const int vorher = zahl("SELECT COUNT(*) FROM Feinstaub");
        ASSERT_TRUE(m_maske->Neu()) << f.fall;
        // Without a value the field stays as Neu() left it, that is, empty; the refusals of the
        // first two cases depend on this.
        if (f.ausgabe)
            feld(AusgabeDatum).SetValue(*f.ausgabe);
        if (f.farbe)
            feld(Feinstaubplakette).SetValue(*f.farbe);
        // Speichern asks while it runs, so the answers have to be waiting before the call.
        for (Button b : f.antworten)
            m_presenter.answer(b);
        EXPECT_EQ(m_maske->Speichern(), f.gespeichert) << f.fall;
        // gezeigt() hands out the messages since it was last read, so each case sees just its own.
        // The empty list at 180 days also proves that nothing was asked.
        EXPECT_EQ(gezeigt(), f.meldungen) << f.fall;
        EXPECT_EQ(zahl("SELECT COUNT(*) FROM Feinstaub"), vorher + (f.gespeichert ? 1 : 0)) << f.fall;
        EXPECT_EQ(m_maske->bearbeitet(), !f.gespeichert) << f.fall;
        // Ends the input that a refused save leaves open, so that the next case can begin with
        // Neu(). After a successful save there is no input left to drop.
        m_maske->Abbrechen();
    }
    // The counter runs over all seven cases, so just one of them sends the focus to the date.
    EXPECT_EQ(m_datumFokussiert, 1);
    EXPECT_EQ(journal(), QStringList()) << "issues without a sticker book nothing";
}

TEST_F(Vergabetest, SiegelNachAnzahlWirdMitDerPlaketteGebucht)
{
    // Takes in ten green stickers and ten seals. These two journal rows come first, which is why
    // the check further down skips them with mid(2).
    zeile({"F4", "ZU", 10});
    zeile({"RS", "ZU", 10});
    neu(Plakettenfarbe::Gruen);
    ASSERT_TRUE(m_maske->Speichern());
    const int id = aktuelleId();
    EXPECT_FALSE(m_maske->bearbeitet());
    // The deletion mark stays NULL on a newly saved issue; it is not written as 0.
    EXPECT_EQ(gespeichert(id), (QVariantList{"B-AB 123", 0, QDate(2024, 6, 10), 4, QVariant()}));
    const QString n = QString::number(id);
    // With counted seals the seal is booked before the sticker, and neither row refers to the
    // other. Both carry the ID of the issue and its date of issue, not the day of saving.
    EXPECT_EQ(journal().mid(2), (QStringList{"RS|FS|-1|" + n + "|-|-|10.06.2024", "F4|FS|-1|" + n + "|-|-|10.06.2024"}));
    // Ten taken in less the one issued leaves nine; the seals below work out the same way.
    EXPECT_EQ(FeinstaubBestand(m_db).gruen, 9);
    EXPECT_EQ(PlakettenBestand(m_db, "RS"), 9);
    EXPECT_EQ(m_dialogD, QStringList()) << "counted seals need no number";
}

TEST_F(Vergabetest, OhneVerwalteteSiegelWirdNurDiePlaketteGebucht)
{
    maske(Siegelverwaltung::Keine);
    neu(Plakettenfarbe::Rot);
    ASSERT_TRUE(m_maske->Speichern());
    // No stickers were taken in here, so the save is not held up by a stock that has nothing to
    // draw on.
    EXPECT_EQ(journal(), QStringList{"F2|FS|-1|" + QString::number(aktuelleId()) + "|-|-|10.06.2024"});
}

TEST_F(Vergabetest, SiegelNachNummerGekoppeltUndMarkiert)
{
    maske(Siegelverwaltung::Nummern);
    // The first number carries the sticker type F4, the second carries none; the two journal rows
    // of the seals differ by this.
    const int eingedruckt = siegelNummer("A", 123, "F4");
    const int schlicht = siegelNummer("A", 124);

    m_wahl = eingedruckt;
    neu(Plakettenfarbe::Gruen);
    ASSERT_TRUE(m_maske->Speichern());
    const int erste = aktuelleId();
    const int plakette = zahl("SELECT ID FROM AUPlaketten WHERE Typ = 'F4'");
    // With numbered seals the order is reversed: the sticker goes first, because the seal's row
    // names the ID of the sticker's row and that must exist by then.
    EXPECT_EQ(journal(), (QStringList{QStringLiteral("F4|FS|-1|%1|-|-|10.06.2024").arg(erste),
                                      QStringLiteral("RS|FS|-1|%1|F4|%2|10.06.2024").arg(erste).arg(plakette)}));
    EXPECT_EQ(nummer(eingedruckt), QStringLiteral("%1|FS").arg(erste));

    m_wahl = schlicht;
    neu(Plakettenfarbe::Gelb);
    ASSERT_TRUE(m_maske->Speichern());
    const int zweite = aktuelleId();
    // The first issue wrote two rows, plakette and plakette + 1, so the yellow sticker of the
    // second has the ID plakette + 2. The seal refers to it even though the coupled type stays
    // empty for a number that carries no type.
    EXPECT_EQ(journal().last(), QStringLiteral("RS|FS|-1|%1|-|%2|10.06.2024").arg(zweite).arg(plakette + 2));
    EXPECT_EQ(nummer(schlicht), QStringLiteral("%1|FS").arg(zweite));
    // The dialog is told the sticker type that belongs to the chosen colour, F4 for green and F3
    // for yellow, and is asked once per save.
    EXPECT_EQ(m_dialogD, (QStringList{"F4", "F3"}));
}

TEST_F(Vergabetest, SiegelnummerAbgebrochenOderVergebenSpeichertNichts)
{
    maske(Siegelverwaltung::Nummern);
    const int nummerId = siegelNummer("A", 123);

    neu(Plakettenfarbe::Gruen);
    // An empty choice stands for a cancelled dialog; the save then stops and the input stays open.
    m_wahl.reset();
    EXPECT_FALSE(m_maske->Speichern());
    EXPECT_TRUE(m_maske->bearbeitet());
    EXPECT_EQ(gezeigt(), QStringList()) << "cancelling dialog D says nothing";

    // Another workstation used the number between the choice and the save.
    m_db.ExecuteDirect("UPDATE AUSiegelNummern SET id_abgang = 77, Art = 'FS'");
    m_wahl = nummerId;
    m_presenter.answer(Button::Ok);
    EXPECT_FALSE(m_maske->Speichern());
    EXPECT_EQ(gezeigt(), QStringList{TextSiegelnummerVergeben});
    EXPECT_TRUE(m_maske->bearbeitet());
    EXPECT_EQ(feld(FahrzeugKennzeichen).AsString(), "B-AB 123") << "the input stays";
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM Feinstaub"), 0);
    EXPECT_EQ(journal(), QStringList());
    // The other workstation's booking has to survive the refused save unchanged.
    EXPECT_EQ(nummer(nummerId), "77|FS");
}

TEST_F(Vergabetest, FehlerMittenImSpeichernHinterlaesstNichts)
{
    neu(Plakettenfarbe::Gelb);
    // Makes the insert into the stock journal fail, so that the error strikes in the middle of a
    // save.
    Stoerung(m_db, "AUPlaketten", "INSERT");
    EXPECT_THROW(m_maske->Speichern(), db::Error);
    EXPECT_TRUE(m_maske->bearbeitet());
    // The issue and its bookings stand or fall together: when the journal cannot be written, the
    // issue must not remain either.
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM Feinstaub"), 0);
    EXPECT_EQ(journal(), QStringList());

    StoerungBeheben(m_db);
    // Saves again without entering anything anew. One issue and two bookings, sticker and seal,
    // show that the failed attempt left nothing behind that would now be doubled.
    ASSERT_TRUE(m_maske->Speichern());
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM Feinstaub"), 1);
    EXPECT_EQ(journal().size(), 2);
}

TEST_F(Vergabetest, LoeschenHebtDieBuchungenAuf)
{
    maske(Siegelverwaltung::Nummern);
    const int nummerId = siegelNummer("A", 123);
    m_wahl = nummerId;
    neu(Plakettenfarbe::Gruen);
    ASSERT_TRUE(m_maske->Speichern());
    const int id = aktuelleId();
    ASSERT_TRUE(m_maske->KannLoeschen());

    // Only notes the deletion. The question appears when the pending actions run, and answering no
    // leaves both bookings in place.
    m_maske->Loeschen();
    EXPECT_TRUE(m_maske->istVorgemerkt(FeinstaubAktion::Loeschen));
    m_presenter.answer(Button::Nein);
    m_maske->SchwebendeAktionenAusfuehren();
    EXPECT_EQ(journal().size(), 2);

    m_maske->Loeschen();
    m_presenter.answer(Button::Ja);
    m_maske->SchwebendeAktionenAusfuehren();
    // Two identical questions, because the messages were not read after the first attempt.
    EXPECT_EQ(gezeigt(), (QStringList(2, "Soll die aktuelle Plakettenvergabe\r\ngelöscht werden?")));
    // The bookings are removed, not balanced by a counter-booking of +1.
    EXPECT_EQ(journal(), QStringList());
    // The number loses both its issue and its kind of use and can be chosen again.
    EXPECT_EQ(nummer(nummerId), "0|-");
    EXPECT_TRUE(FreieSiegelnummerVorhanden(m_db));
    // The issue itself stays in the table and is merely marked, so the form can go on showing it.
    EXPECT_EQ(gespeichert(id).value(4), QVariant(1));
    EXPECT_EQ(aktuelleId(), id);
    EXPECT_FALSE(m_maske->KannLoeschen()) << "a deleted issue cannot be deleted again";
    EXPECT_EQ(m_maske->anzeige().ueberschrift, "Feinstaubplaketten (gelöscht)");
}

TEST_F(Vergabetest, NeuOhneFreieSiegelnummer)
{
    maske(Siegelverwaltung::Nummern);
    // The one existing number is already used by 99, so Neu() refuses before any input begins.
    siegelNummer("A", 1, {}, 99);
    m_presenter.answer(Button::Ok);
    EXPECT_FALSE(m_maske->Neu());
    EXPECT_EQ(gezeigt(), QStringList{TextKeineFreieSiegelnummer});
    EXPECT_FALSE(m_maske->bearbeitet());
    // A number tied to a sticker type is enough to start; the colour is not chosen yet at this
    // point.
    siegelNummer("A", 2, "F2");
    EXPECT_TRUE(m_maske->Neu());
}

TEST_F(Vergabetest, FarbeFolgtDenFahrzeugdaten)
{
    ASSERT_TRUE(m_maske->Neu());
    EXPECT_EQ(feld(Land).AsInteger(), 0);
    feld(Antriebsart).SetValue(Antrieb::DieselOhnePartikelfilter);
    feld(Fahrzeugart).SetValue(FeinstaubFahrzeugart::PKW);
    EXPECT_TRUE(feld(Feinstaubplakette).IsNull()) << "no key yet";
    // The key arrives as it grows while typing; it takes both characters to find a colour.
    m_maske->SchluesselGetippt("2");
    m_maske->SchluesselGetippt("23");
    EXPECT_EQ(feld(Feinstaubplakette).AsInteger(), Plakettenfarbe::Gelb);
    EXPECT_EQ(m_maske->anzeige().markierteFarbe, Plakettenfarbe::Gelb);

    const int statuszeile = m_statuszeile;
    // The key is stored in capitals. An unknown one does not keep the yellow found before: the
    // colour falls back to not determined, and no colour box is marked.
    m_maske->SchluesselGetippt("9z");
    EXPECT_EQ(feld(SchluesselNrZu1).AsString(), "9Z");
    EXPECT_EQ(feld(Feinstaubplakette).AsInteger(), Plakettenfarbe::NichtErmittelt);
    EXPECT_EQ(m_maske->anzeige().markierteFarbe, std::nullopt);
    EXPECT_EQ(m_maske->anzeige().hinweis, "9Z scheint keine gültige Schlüsselnummer zu sein.");
    EXPECT_EQ(m_statuszeile, statuszeile + 1);

    // Electric: no key, green, the key editor off; another drive type turns it on again.
    feld(Antriebsart).SetValue(Antrieb::Elektro);
    m_maske->AntriebsartGewaehlt(Antrieb::Elektro);
    EXPECT_TRUE(feld(SchluesselNrZu1).IsNull());
    EXPECT_EQ(feld(Feinstaubplakette).AsInteger(), Plakettenfarbe::Gruen);
    EXPECT_FALSE(m_maske->anzeige().schluesselAktiv);
    EXPECT_EQ(m_maske->anzeige().hinweis, "");
    feld(Antriebsart).SetValue(Antrieb::DieselOhnePartikelfilter);
    m_maske->AntriebsartGewaehlt(Antrieb::DieselOhnePartikelfilter);
    EXPECT_TRUE(m_maske->anzeige().schluesselAktiv);

    // Abroad the diesel is chosen again; the first registration decides, at the next idle moment.
    feld(Land).SetValue(Zulassung::Ausland);
    // The diesel type chosen for a domestic car does not carry over; 0 means that no drive type is
    // selected.
    EXPECT_EQ(feld(Antriebsart).AsInteger(), 0);
    EXPECT_TRUE(m_maske->anzeige().ausland);
    // Setting the date only notes that the colour has to be determined; the red expected below
    // appears after the pending actions have run.
    feld(FahrzeugErstzulassung).SetValue(QDate(1998, 3, 1));
    EXPECT_TRUE(m_maske->istVorgemerkt(FeinstaubAktion::FarbeErmitteln));
    m_maske->SchwebendeAktionenAusfuehren();
    EXPECT_EQ(feld(Feinstaubplakette).AsInteger(), Plakettenfarbe::Rot);
    EXPECT_FALSE(m_maske->anzeige().hinweis.isEmpty());

    feld(Antriebsart).SetValue(Antrieb::Otto);
    // The car is already registered abroad here, so it goes back to domestic first; otherwise the
    // next line would change nothing and prove nothing.
    feld(Land).SetValue(Zulassung::Inland);
    feld(Land).SetValue(Zulassung::Ausland);
    EXPECT_EQ(feld(Antriebsart).AsInteger(), Antrieb::Otto) << "petrol is offered abroad too";
}

TEST_F(Vergabetest, FahrzeugAusFrueherenPruefungen)
{
    ASSERT_TRUE(m_maske->Neu());
    feld(FahrzeugKennzeichen).SetText(" ");
    EXPECT_TRUE(m_suchen.isEmpty()) << "an empty plate looks nothing up";

    // Set before the plate is typed, because typing starts the look-up at once.
    m_treffer = QVariantHash{{"FahrzeugKennzeichen", "HH-AB 1"}, {"FahrzeugIdentNr", "WVWZZZ1JZXW000001"},
                             {"SchluesselNrZu1", "0423"}, {"FahrzeugArt", "otto mit G-Kat"}};
    feld(FahrzeugKennzeichen).SetText("hh -ab 1");
    // The take-over writes plate and VIN into fields that start a look-up when typed into. The
    // count of one shows that it does not set off another search.
    ASSERT_EQ(m_suchen.size(), 1) << "the take-over looks nothing up";
    EXPECT_EQ(m_suchen[0].text, "HH-AB 1");
    EXPECT_TRUE(m_suchen[0].nachKennzeichen);
    EXPECT_FALSE(m_suchen[0].immerZeigen);
    EXPECT_EQ(m_suchen[0].zusatz, Zusatzbedingung::OhneKraftraeder);
    EXPECT_EQ(feld(FahrzeugIdentNr).AsString(), "WVWZZZ1JZXW000001");
    // Of the four characters "0423" the last two are taken over.
    EXPECT_EQ(feld(SchluesselNrZu1).AsString(), "23");
    // The vehicle type is recognised although it is written with a small o here.
    EXPECT_EQ(feld(Antriebsart).AsInteger(), Antrieb::Otto);

    m_treffer = QVariantHash{{"FahrzeugKennzeichen", "HH-CD 2"}, {"FahrzeugIdentNr", "X"},
                             {"SchluesselNrZu1", "04"}, {"FahrzeugArt", "Diesel bis 3,5 t. zul.ges.Gew."}};
    // An explicit choice, this time by VIN. Unlike the look-up while typing, it asks for the list
    // to be shown in any case.
    m_maske->FahrzeugAuswaehlen("x", false);
    ASSERT_EQ(m_suchen.size(), 2);
    EXPECT_FALSE(m_suchen[1].nachKennzeichen);
    EXPECT_TRUE(m_suchen[1].immerZeigen);
    EXPECT_EQ(m_suchen[1].zusatz, Zusatzbedingung::OhneKraftraeder);
    EXPECT_EQ(feld(FahrzeugKennzeichen).AsString(), "HH-CD 2");
    EXPECT_EQ(feld(SchluesselNrZu1).AsString(), "23") << "a key that is not four characters long is not taken";
    // The diesel text of the hit does not change the drive type, so petrol from the first hit
    // remains.
    EXPECT_EQ(feld(Antriebsart).AsInteger(), Antrieb::Otto);

    // Without a hit the typed text stays in the field, merely turned into capitals.
    m_treffer.reset();
    feld(FahrzeugIdentNr).SetText("wvw");
    EXPECT_EQ(m_suchen.last().text, "WVW");
    EXPECT_EQ(feld(FahrzeugIdentNr).AsString(), "WVW");
}

TEST_F(Vergabetest, SchliessenWaehrendDerEingabe)
{
    EXPECT_TRUE(m_maske->SchliessenErlaubt());
    neu(Plakettenfarbe::Keine);
    const QString frage = "Möchten Sie Ihre Eingaben speichern?";

    // During input the form refuses to close for now and notes the wish; the question follows with
    // the pending actions. Cancelling keeps the input, no drops it and closes, yes saves and then
    // closes.
    EXPECT_FALSE(m_maske->SchliessenErlaubt());
    m_presenter.answer(Button::Abbrechen);
    m_maske->SchwebendeAktionenAusfuehren();
    EXPECT_TRUE(m_maske->bearbeitet());
    EXPECT_EQ(m_geschlossen, 0);

    EXPECT_FALSE(m_maske->SchliessenErlaubt());
    m_presenter.answer(Button::Nein);
    m_maske->SchwebendeAktionenAusfuehren();
    EXPECT_EQ(m_geschlossen, 1);
    EXPECT_FALSE(m_maske->bearbeitet());
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM Feinstaub"), 0);

    // Closing only raises a counter here, so the same form can take a further input.
    neu(Plakettenfarbe::Keine);
    EXPECT_FALSE(m_maske->SchliessenErlaubt());
    m_presenter.answer(Button::Ja);
    m_maske->SchwebendeAktionenAusfuehren();
    EXPECT_EQ(m_geschlossen, 2);
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM Feinstaub"), 1);
    EXPECT_EQ(gezeigt(), QStringList(3, frage));
}

} // namespace

// The record sheet keeps its new record in memory too; both screens may be alive at once (a closed one is deleted
// later), in either order, and neither may take or drop the other's entry.
TEST_F(Vergabetest, NebenDemPruefnachweisblatt)
{
    const QString kennzeichenFeld = QStringLiteral("FahrzeugKennzeichen");
    PruefnachweisblattUmgebung umgebung;
    umgebung.geschultesPersonalVorhanden = true;
    const auto blatt = [&] {
        // Checks with EXPECT, because ASSERT can only be used in functions that return nothing,
        // and this lambda returns the sheet.
        auto b = std::make_unique<Pruefnachweisblatt>(m_db, umgebung);
        EXPECT_TRUE(b->Neu());
        b->angezeigt().FieldByName(kennzeichenFeld).SetText(QStringLiteral("HH-AB 1"));
        return b;
    };
    const auto blattUnberuehrt = [&](Pruefnachweisblatt& b) {
        EXPECT_EQ(b.angezeigt().FieldByName(kennzeichenFeld).AsString(), QStringLiteral("HH-AB 1"));
        // Posting and then counting one record shows that the sheet still owns a working entry,
        // not merely a readable field.
        b.angezeigt().Post();
        EXPECT_EQ(b.angezeigt().RecordCount(), 1);
    };
    // Compares with the values that neu() entered: its default date and the tidied form of its
    // default plate.
    const auto plakettenUnberuehrt = [&] {
        EXPECT_EQ(feld(AusgabeDatum).AsDate(), QDate(2024, 6, 10));
        EXPECT_EQ(feld(FahrzeugKennzeichen).AsString(), QStringLiteral("B-AB 123"));
    };

    {
        SCOPED_TRACE("the sheet opened while the stickers are open, and deleted first");
        neu(4);
        auto b = blatt();
        plakettenUnberuehrt();
        b.reset();
        plakettenUnberuehrt();
        // Deletes the sticker form, so that in the second block the sheet really is the first of
        // the two to open.
        m_maske.reset();
    }
    {
        SCOPED_TRACE("the stickers opened while the sheet is open, and deleted first");
        auto b = blatt();
        maske(Siegelverwaltung::Anzahl);
        neu(4);
        m_maske.reset();
        // The sheet is checked after the sticker form is gone, when a shared entry would have
        // disappeared with it.
        blattUnberuehrt(*b);
        b.reset();
    }
    EXPECT_TRUE(gezeigt().isEmpty());
}
