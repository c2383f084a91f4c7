/*
 * Drives Pruefnachweisblatt against a test database: records are entered, saved or refused,
 * soft-deleted, browsed and closed. A new record lives in md() while it is being entered, and once
 * it is saved the display goes back to auPruefung(). Deleting, and closing during entry, are at
 * first only noted; SchwebendeAktionenAusfuehren() then asks the user and does the work, so a test
 * has to call it before it looks at the outcome. Answers to message boxes are queued in a
 * TestPresenter beforehand. Stored records and seal bookings are read back by SQL, apart from the
 * data sets of the class under test.
 */
#include "records/core/AUPruefungFelder.h"
#include "records/core/Fahrzeugarten.h"
#include "records/core/Maengelfelder.h"
#include "records/core/Pruefnachweisblatt.h"
#include "DatenFixture.h"
#include "ErwartetePruefung.h"

#include "platform/db/Error.h"
#include "platform/ui/TestPresenter.h"

#include <memory>

namespace {
using ui::Button;

const QString OttoGKat = QStringLiteral("Otto mit G-Kat");
const QString OttoObd = QStringLiteral("Otto mit G-Kat und OBD");

// Holds the sheet together with the environment it calls back into, and offers the steps the tests
// share: open, fill in, read back.
class PruefnachweisblattTest : public DatenFixture
{
protected:
    // The training dates are set to today, the last day that still has to count. As the one person
    // in the table, she ends up in the new records as "Berg, Anna" without the tests choosing
    // anybody.
    PruefnachweisblattTest()
    {
        personAnlegen(QStringLiteral("Berg"), QStringLiteral("Anna"), true,
                      {{"SchulungNaechsteDatum", Heute}, {"SchulungDieselBis75NaechsteD", Heute},
                       {"SchulungDieselUeber28NaechsteD", Heute}, {"SchulungKradNaechsteD", Heute}});
    }
    ~PruefnachweisblattTest() override
    {
        // Members are destroyed in reverse order, so suchen would be gone before blatt. The
        // callbacks refer to this fixture, hence the sheet goes first, while everything they touch
        // still exists.
        blatt.reset();
    }

    // A reference from an earlier call is dead after this one, because the old sheet is destroyed.
    Pruefnachweisblatt& oeffnen(bool leitfaden4 = true)
    {
        // Without this, make_unique would build the new sheet while the old one was still working
        // on the same database.
        blatt.reset();
        PruefnachweisblattUmgebung umgebung;
        umgebung.leitfaden4Aktiv = leitfaden4;
        // Read once, at opening; a test that wants it false has to set it before calling
        // oeffnen().
        umgebung.geschultesPersonalVorhanden = geschultesPersonal;
        // The vehicle search notes the text and finds nothing, so no stored vehicle can fill in
        // fields behind the test's back.
        umgebung.fahrzeugsuche = [this](const Fahrzeugsuche& s) -> std::optional<QVariantHash> {
            suchen << s.text;
            return std::nullopt;
        };
        umgebung.schluesselFokussieren = [] {};
        // Counts instead of closing, so a test can tell a screen that stayed open from one that
        // closed, and notice a second close.
        umgebung.schliessen = [this] { ++geschlossen; };
        blatt = std::make_unique<Pruefnachweisblatt>(datenbank, umgebung);
        return *blatt;
    }

    // A new record filled in top to bottom as a user would: passed with a seal, or failed with one defect.
    void ausfuellen(Pruefnachweisblatt& b, const QString& art, const QString& vin, bool bestanden)
    {
        // ASSERT_TRUE leaves this helper only, not the calling test; it also requires the helper
        // to return void.
        ASSERT_TRUE(b.Neu());
        PruefnachweisEingabe& e = b.eingabe();
        // Typed in lower case on purpose: the stored plate is expected as "B-AB 12".
        e.textEingegeben(Feld::FahrzeugKennzeichen, QStringLiteral("b-ab 12"));
        e.textEingegeben(Feld::FahrzeugIdentNr, vin);
        e.textEingegeben(Feld::SchluesselNrZu2, QStringLiteral("0603"));
        e.textEingegeben(Feld::SchluesselNrZu3, QStringLiteral("abc"));
        // Motorcycles are saved without this key number; for a G-Kat car, saving without it is
        // refused. The type is tested by a bit of its code, so several type texts can share it.
        const bool krad = (FahrzeugartCode(art) & Fahrzeugtypcode::Krad) != 0;
        if (!krad)
            e.textEingegeben(Feld::SchluesselNrZu1, QStringLiteral("0114")); // stored as **14, Euro class 1
        e.fahrzeugartGewaehlt(art);
        e.datumEingegeben(Heute);
        // Depends on the type chosen above, so the question can be answered only after
        // fahrzeugartGewaehlt().
        if (e.panelEZSichtbar())
            e.erstzulassungGeklickt(0);
        if (!bestanden) {
            // Ticks the first defect that the plan offers for this type; box and Maengelfelder()
            // share their index. Mangel02 is skipped because the check doesn't accept it as the
            // sole defect of a failed record. The result itself needs no click: ticking the defect
            // is enough to end up with "not passed".
            for (std::size_t i = 0; i < Maengelfelder().size(); ++i) {
                const QString& feld = Maengelfelder()[i].feld;
                if (e.maengelPlan().box[i] && feld != Feld::Mangel02) {
                    e.mangelGeklickt(feld, true);
                    break;
                }
            }
            // Answers the seal question with no. The passed case needs no click, its record is
            // saved with a seal as it stands.
            e.siegelGeklickt(0);
        }
        e.textEingegeben(Feld::Erlaeuterung, QStringLiteral("Kunde wartet"));
    }

    // Gives the row as the database holds it, by column name, or an empty map if there is no such
    // ID.
    QVariantMap gespeichert(int id)
    {
        db::Query q(datenbank, QStringLiteral("SELECT * FROM AUPruefung WHERE ID = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetValue(id);
        q.Open();
        QVariantMap zeile;
        if (!q.Eof())
            for (int i = 0; i < q.FieldCount(); ++i)
                zeile.insert(q.Fields(i).FieldName(), q.Fields(i).Value());
        return zeile;
    }

    // Leaves out the ID of the booking, so lists taken before and after a step can be compared
    // directly.
    QList<QVariantList> buchungen()
    {
        return zeilen(QStringLiteral("SELECT AUPruefungID, PlakettenJahr, Art, Anzahl, Datum, Typ FROM AUPlaketten "
                                     "ORDER BY ID"));
    }

    // The ID of the record auPruefung() stands on, which after a successful save is the one just
    // stored.
    int aktuelleId() { return blatt->auPruefung().FieldByName(Feld::ID).AsInteger(); }

    ui::TestPresenter unerwartet; // a message box no test answers fails the test instead of waiting
    bool geschultesPersonal = true;
    std::unique_ptr<Pruefnachweisblatt> blatt;
    QStringList suchen;
    int geschlossen = 0;
};
}

// Takes every vehicle type through the whole life of a record, alternating between passed with a
// seal and failed without one. The records stay in the table from round to round, so expectations
// are built on the state before each round.
TEST_F(PruefnachweisblattTest, JedeFahrzeugartEingebenSpeichernLoeschen)
{
    int nr = 0;
    for (const Fahrzeugart& art : Fahrzeugarten()) {
        SCOPED_TRACE(art.text.toStdString());
        const bool bestanden = nr % 2 == 0;
        // nr is raised here, after bestanden was taken from it: the first type is passed and gets
        // a number ending in 01. A different number per type keeps the duplicate question from
        // coming up.
        const QString vin = QStringLiteral("WVWZZZ1JZXW0000%1").arg(++nr, 2, 10, QLatin1Char('0'));
        Pruefnachweisblatt& b = oeffnen();
        const int zeilenVorher = anzahl(QStringLiteral("AUPruefung"));
        const QList<QVariantList> buchungenVorher = buchungen();

        // Given in lower case; the comparison below expects upper case.
        ausfuellen(b, art.text, vin.toLower(), bestanden);
        {
            ui::TestPresenter presenter;
            ASSERT_TRUE(b.Speichern());
        }
        EXPECT_EQ(&b.angezeigt(), &b.auPruefung());
        EXPECT_FALSE(b.md().Active());
        EXPECT_EQ(anzahl(QStringLiteral("AUPruefung")), zeilenVorher + 1);
        const int id = aktuelleId();
        const QVariantMap zeile = gespeichert(id);
        PruefungVergleichen(zeile, ErwartetePruefung(art, QStringLiteral("B-AB 12"), vin, Heute, bestanden, 0));

        QList<QVariantList> erwarteteBuchungen = buchungenVorher;
        // Anzahl -1 takes one seal out of stock. A failed record books nothing, so the list must
        // stay unchanged.
        if (bestanden)
            erwarteteBuchungen << QVariantList{id, 2024, "AU", -1, Heute, "NS"};
        EXPECT_EQ(buchungen(), erwarteteBuchungen);

        ASSERT_TRUE(b.KannLoeschen());
        b.Loeschen();
        {
            ui::TestPresenter presenter;
            presenter.answer(Button::Ja);
            // The second box tells that the seal is released, so it appears only if one was
            // booked.
            if (bestanden)
                presenter.answer(Button::Ok);
            b.SchwebendeAktionenAusfuehren();
            EXPECT_EQ(presenter.messages().size(), bestanden ? 2 : 1);
        }
        // Compares the whole row, so a delete that touched any other column would be noticed.
        QVariantMap nachher = zeile;
        nachher.insert(QStringLiteral("PruefungGeloescht"), true);
        EXPECT_EQ(gespeichert(id), nachher) << "only the flag changes";
        EXPECT_EQ(buchungen(), buchungenVorher);
        // The deleted record remains the current one; it is shown as deleted in the heading and
        // can't be deleted again.
        EXPECT_EQ(aktuelleId(), id);
        EXPECT_FALSE(b.KannLoeschen());
        EXPECT_EQ(b.eingabe().kopfzeile(), QStringLiteral("AU-Prüfnachweisblatt (gelöscht)"));
    }
}

TEST_F(PruefnachweisblattTest, NeuOhneGeschultesPersonal)
{
    geschultesPersonal = false;
    Pruefnachweisblatt& b = oeffnen();
    ui::TestPresenter presenter;
    presenter.answer(Button::Ok);
    EXPECT_FALSE(b.Neu());
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages()[0].text,
              QStringLiteral("Sie haben keine verantwortliche Person oder \r\nkeinen AU-Beauftragten mit gültiger Schulung"));
    EXPECT_EQ(presenter.messages()[0].icon, ui::Icon::Warning);
    // The refusal comes before entry starts: the stored records stay on display and nothing can be
    // edited.
    EXPECT_EQ(&b.angezeigt(), &b.auPruefung());
    EXPECT_FALSE(b.eingabe().bearbeitbar());
}

// Provokes two different refusals one after the other on the same record, then corrects it and
// saves it, without filling it in again.
TEST_F(PruefnachweisblattTest, AbgelehnteEingabeBleibtStehen)
{
    Pruefnachweisblatt& b = oeffnen();
    ausfuellen(b, OttoGKat, QStringLiteral("WVWZZZ1JZXW000001"), true);
    b.eingabe().textEingegeben(Feld::SchluesselNrZu1, QString());
    {
        ui::TestPresenter presenter;
        presenter.answer(Button::Ok);
        EXPECT_FALSE(b.Speichern());
        EXPECT_EQ(presenter.messages()[0].text, QStringLiteral("Bitte geben Sie die Emissionsschlüsselnummer\r\nbei "
                                                               "'Schl. Nr. zu 1/Feld 14.1' ein."));
    }
    // The masked form, as the field is stored, is accepted as input too.
    b.eingabe().textEingegeben(Feld::SchluesselNrZu1, QStringLiteral("**14"));
    b.eingabe().datumEingegeben(QDate(2011, 12, 31));
    {
        ui::TestPresenter presenter;
        presenter.answer(Button::Ok);
        EXPECT_FALSE(b.Speichern());
        EXPECT_EQ(presenter.messages()[0].text, QStringLiteral("Bitte geben Sie ein Prüfungsdatum ab 01.01.2012 ein."));
    }
    EXPECT_EQ(b.md().State(), db::DataSetState::Insert);
    EXPECT_EQ(b.md().FieldByName(Feld::FahrzeugIdentNr).AsString(), QStringLiteral("WVWZZZ1JZXW000001"));
    // The month follows the entered date, 31.12.2011, and the refused save left it alone.
    EXPECT_EQ(b.md().FieldByName(Feld::PlaketteGueltigMonat).AsInteger(), 12) << "not prepared for storing";
    EXPECT_EQ(anzahl(QStringLiteral("AUPruefung")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("AUPlaketten")), 0);

    b.eingabe().datumEingegeben(Heute);
    ui::TestPresenter presenter;
    EXPECT_TRUE(b.Speichern());
    EXPECT_EQ(anzahl(QStringLiteral("AUPruefung")), 1);
}

// Record and booking belong to one transaction. If the booking fails, the record must not stay
// behind without it.
TEST_F(PruefnachweisblattTest, FehlerBeimBuchenHinterlaesstNichts)
{
    Pruefnachweisblatt& b = oeffnen();
    ausfuellen(b, OttoGKat, QStringLiteral("WVWZZZ1JZXW000001"), true);
    scheitern(QStringLiteral("AUPlaketten"), QStringLiteral("INSERT"));
    EXPECT_THROW(b.Speichern(), db::Error);
    EXPECT_EQ(anzahl(QStringLiteral("AUPruefung")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("AUPlaketten")), 0);
    // A transaction left open would stand in the way of the second attempt below.
    EXPECT_FALSE(datenbank.InTransaction());
    // The entry survives the error with its values, including the person, so the user can save
    // again without retyping.
    EXPECT_EQ(&b.angezeigt(), &b.md());
    EXPECT_EQ(b.md().State(), db::DataSetState::Insert);
    EXPECT_EQ(b.md().FieldByName(Feld::Person).AsString(), QStringLiteral("Berg, Anna"));

    stoerungBeheben();
    EXPECT_TRUE(b.Speichern());
    EXPECT_EQ(anzahl(QStringLiteral("AUPruefung")), 1);
    // One booking, not two: the failed attempt left none behind.
    EXPECT_EQ(buchungen(), (QList<QVariantList>{{aktuelleId(), 2024, "AU", -1, Heute, "NS"}}));
}

TEST_F(PruefnachweisblattTest, ZweiterPruefnachweisMitSiegel)
{
    Pruefnachweisblatt& b = oeffnen();
    const QString vin = QStringLiteral("WVWZZZ1JZXW000001");
    ausfuellen(b, OttoGKat, vin, true);
    ASSERT_TRUE(b.Speichern());
    const int erster = aktuelleId();

    // Same number, same day, again with a seal: the three things that together raise the duplicate
    // question.
    ausfuellen(b, OttoGKat, vin, true);
    {
        ui::TestPresenter presenter;
        presenter.answer(Button::Nein);
        EXPECT_FALSE(b.Speichern());
        EXPECT_TRUE(presenter.messages()[0].text.startsWith(
            QStringLiteral("Für das Fahrzeug mit der Fahrzeug-Ident.-Nr. WVWZZZ1JZXW000001\r\nwurde für den 15.06.2024")));
        // After Nein the record is still in entry, so saving again repeats the question, and this
        // answer is for that second box.
        presenter.answer(Button::Ja);
        EXPECT_TRUE(b.Speichern());
    }
    EXPECT_EQ(anzahl(QStringLiteral("AUPruefung")), 2);

    for (const int id : {erster, aktuelleId()}) {
        // Loeschen() works on the current record, so the table has to be moved to the wanted one
        // first.
        ASSERT_TRUE(b.auPruefung().Locate(Feld::ID, id));
        b.Loeschen();
        ui::TestPresenter presenter;
        presenter.answer(Button::Ja);
        presenter.answer(Button::Ok);
        b.SchwebendeAktionenAusfuehren();
    }
    // Both earlier records are deleted now, so a third one with the same number and day must be
    // saved without a box.
    ausfuellen(b, OttoGKat, vin, true);
    ui::TestPresenter presenter;
    EXPECT_TRUE(b.Speichern()) << "soft-deleted records do not count";
}

TEST_F(PruefnachweisblattTest, LoeschenGibtNurDieBuchungenDesDatensatzesFrei)
{
    Pruefnachweisblatt& b = oeffnen();
    ausfuellen(b, OttoGKat, QStringLiteral("WVWZZZ1JZXW000001"), true);
    ASSERT_TRUE(b.Speichern());
    const int id = aktuelleId();
    // With the booking from saving there are six rows. The three with this ID and Art 'AU' must
    // go, whatever their Typ. The other Art, the other record and the row without a record are
    // there to catch a condition that is too wide.
    ausfuehren(QStringLiteral("INSERT INTO AUPlaketten (AUPruefungID, Art, Anzahl, Typ) VALUES "
                              "(:ID, 'AU', -1, 'PL'), (:ID, 'AU', -1, 'RS'), (:ID, 'FS', -1, 'RS'), "
                              "(:Andere, 'AU', -1, 'NS'), (NULL, 'ZU', 10, 'NS')"),
               {{"ID", id}, {"Andere", id + 1}});
    // The same idea for numbered seals: just number 1 matches both the record and the Art.
    ausfuehren(QStringLiteral("INSERT INTO AUSiegelNummern (typ, hersteller, nummer, id_abgang, Art) VALUES "
                              "('RS', 'A', 1, :ID, 'AU'), ('RS', 'A', 2, :ID, 'FS'), ('RS', 'A', 3, :Andere, 'AU')"),
               {{"ID", id}, {"Andere", id + 1}});

    b.Loeschen();
    // Noted, not done: the question is asked only when the noted actions are run.
    EXPECT_TRUE(b.istVorgemerkt(SchwebendeAktion::Loeschen));
    {
        ui::TestPresenter presenter;
        presenter.answer(Button::Nein);
        b.SchwebendeAktionenAusfuehren();
        EXPECT_EQ(presenter.messages()[0].text, QStringLiteral("Soll das aktuelle Prüfnachweisblatt gelöscht werden?"));
    }
    // Nein also drops the note; otherwise the question would come back at the next run.
    EXPECT_FALSE(b.istVorgemerkt(SchwebendeAktion::Loeschen));
    EXPECT_EQ(anzahl(QStringLiteral("AUPlaketten")), 6);

    // The delete touches three tables. An error while releasing the seal number must also take
    // back the flag and the removed bookings.
    scheitern(QStringLiteral("AUSiegelNummern"), QStringLiteral("UPDATE"));
    b.Loeschen();
    {
        ui::TestPresenter presenter;
        presenter.answer(Button::Ja);
        EXPECT_THROW(b.SchwebendeAktionenAusfuehren(), db::Error);
    }
    // Still NULL as after saving, not false, so the row is really as it was before.
    EXPECT_TRUE(gespeichert(id).value(QStringLiteral("PruefungGeloescht")).isNull());
    EXPECT_EQ(anzahl(QStringLiteral("AUPlaketten")), 6) << "a failed delete changes nothing";

    stoerungBeheben();
    b.Loeschen();
    {
        ui::TestPresenter presenter;
        presenter.answer(Button::Ja);
        presenter.answer(Button::Ok);
        b.SchwebendeAktionenAusfuehren();
        ASSERT_EQ(presenter.messages().size(), 2);
        EXPECT_EQ(presenter.messages()[1].icon, ui::Icon::Information);
        EXPECT_EQ(presenter.messages()[1].text,
                  QStringLiteral("Für dieses Prüfnachweisblatt wurde ein AU-Nachweissiegel 2024 verbucht.\r\n\r\nMit "
                                 "dem Löschen des Prüfnachweisblatt wird das Siegel wieder freigegeben.\r\n\r\nSollten "
                                 "Sie ein AU-Nachweissiegel verklebt haben, so tragen Sie dies bitte in der Maske "
                                 "'Siegel' als Sonderabgang ein."));
    }
    EXPECT_EQ(zeilen(QStringLiteral("SELECT AUPruefungID, Art, Typ FROM AUPlaketten ORDER BY ID")),
              (QList<QVariantList>{{id, "FS", "RS"}, {id + 1, "AU", "NS"}, {QVariant(), "ZU", "NS"}}));
    // The released number stays in the table with id_abgang 0 and no Art, while the other two keep
    // their owner.
    EXPECT_EQ(zeilen(QStringLiteral("SELECT nummer, id_abgang, Art FROM AUSiegelNummern ORDER BY nummer")),
              (QList<QVariantList>{{1, 0, QVariant()}, {2, id, "FS"}, {3, id + 1, "AU"}}));
}

// During entry SchliessenErlaubt() says no and notes the question about saving. Cancel keeps the
// entry open, Nein discards and closes, and Ja closes only if saving succeeds.
TEST_F(PruefnachweisblattTest, SchliessenWaehrendDerEingabe)
{
    Pruefnachweisblatt& b = oeffnen();
    EXPECT_TRUE(b.SchliessenErlaubt()) << "browsing closes at once";

    ausfuellen(b, OttoGKat, QStringLiteral("WVWZZZ1JZXW000001"), true);
    EXPECT_FALSE(b.SchliessenErlaubt());
    {
        ui::TestPresenter presenter;
        presenter.answer(Button::Abbrechen);
        b.SchwebendeAktionenAusfuehren();
        EXPECT_EQ(presenter.messages()[0].text, QStringLiteral("Möchten Sie Ihre Eingaben speichern?"));
        EXPECT_EQ(presenter.messages()[0].buttons, (QList<Button>{Button::Ja, Button::Nein, Button::Abbrechen}));
    }
    EXPECT_EQ(geschlossen, 0);
    EXPECT_EQ(b.md().State(), db::DataSetState::Insert);

    // Three characters are too few, so the Ja below leads into a refused save.
    b.eingabe().textEingegeben(Feld::FahrzeugIdentNr, QStringLiteral("123"));
    EXPECT_FALSE(b.SchliessenErlaubt());
    {
        ui::TestPresenter presenter;
        presenter.answer(Button::Ja);
        // For the warning of the check that follows the question.
        presenter.answer(Button::Ok);
        b.SchwebendeAktionenAusfuehren();
        EXPECT_EQ(presenter.messages()[1].text,
                  QStringLiteral("Sie müssen mindestens die letzten 7 Zeichen der FIN eingeben."));
    }
    EXPECT_EQ(geschlossen, 0) << "a failed check keeps the screen open";
    EXPECT_EQ(b.md().State(), db::DataSetState::Insert);

    EXPECT_FALSE(b.SchliessenErlaubt());
    {
        ui::TestPresenter presenter;
        presenter.answer(Button::Nein);
        b.SchwebendeAktionenAusfuehren();
    }
    // Closing now comes through the callback, as the first request had been turned down.
    EXPECT_EQ(geschlossen, 1);
    EXPECT_EQ(anzahl(QStringLiteral("AUPruefung")), 0);
    EXPECT_EQ(&b.angezeigt(), &b.auPruefung());

    ausfuellen(b, OttoGKat, QStringLiteral("WVWZZZ1JZXW000001"), true);
    EXPECT_FALSE(b.SchliessenErlaubt());
    {
        ui::TestPresenter presenter;
        presenter.answer(Button::Ja);
        b.SchwebendeAktionenAusfuehren();
    }
    // The count runs on from the discarded entry above: this is the second close.
    EXPECT_EQ(geschlossen, 2);
    EXPECT_EQ(anzahl(QStringLiteral("AUPruefung")), 1);
}

TEST_F(PruefnachweisblattTest, AnzeigeBeimBlaettern)
{
    Pruefnachweisblatt& b = oeffnen();
    EXPECT_FALSE(b.KannLoeschen()) << "nothing to delete in an empty table";
    ausfuellen(b, OttoObd, QStringLiteral("WVWZZZ1JZXW000001"), true);
    EXPECT_FALSE(b.KannLoeschen()) << "not during entry";
    // Puts the first record on yesterday, so that the second one, dated today, is the newest and
    // comes first.
    b.eingabe().datumEingegeben(Heute.addDays(-1));
    ASSERT_TRUE(b.Speichern());
    ausfuellen(b, OttoGKat, QStringLiteral("WVWZZZ1JZXW000002"), false);
    ASSERT_TRUE(b.Speichern());

    // Clears what saving may have noted, so that the note checked after Next() comes from moving
    // to another record.
    b.SchwebendeAktionenAusfuehren();
    b.auPruefung().First();
    EXPECT_EQ(b.auPruefung().FieldByName(Feld::FahrzeugIdentNr).AsString(), QStringLiteral("WVWZZZ1JZXW000002"))
        << "newest first";
    EXPECT_TRUE(b.eingabe().ergebnisAngehakt(Ergebnisbox::NichtBestanden));
    EXPECT_FALSE(b.eingabe().panelEZSichtbar());
    b.auPruefung().Next();
    // Moving on updates the result boxes and the registration question at once and also notes a
    // refresh. The defect plan is looked at only after that refresh has run.
    EXPECT_TRUE(b.istVorgemerkt(SchwebendeAktion::AnzeigeAktualisieren));
    EXPECT_TRUE(b.eingabe().ergebnisAngehakt(Ergebnisbox::Bestanden));
    EXPECT_TRUE(b.eingabe().panelEZSichtbar());
    // 0 is the answer ausfuellen() gave, read back from the stored record.
    EXPECT_EQ(b.eingabe().panelEZWert(), 0);
    EXPECT_EQ(b.auPruefung().FieldByName(QStringLiteral("Plakette")).AsString(), QStringLiteral("2024"));
    b.SchwebendeAktionenAusfuehren();
    EXPECT_FALSE(b.istVorgemerkt(SchwebendeAktion::AnzeigeAktualisieren));
    EXPECT_TRUE(b.eingabe().maengelPlan().gruppeOBD);
}

// The seal year may carry a text after the number. The field gives back the text as typed, while
// its integer value is the leading year.
TEST_F(PruefnachweisblattTest, PlakettenjahrAlsText)
{
    Pruefnachweisblatt& b = oeffnen();
    ausfuellen(b, OttoGKat, QStringLiteral("WVWZZZ1JZXW000001"), true);
    db::Field& jahr = b.md().FieldByName(Feld::PlaketteJahr);
    jahr.SetText(QStringLiteral("2010/ohne"));
    EXPECT_EQ(jahr.AsInteger(), 2010);
    EXPECT_EQ(jahr.Text(), QStringLiteral("2010/ohne"));
    // A computed text that joins the year with the month, here 6 because the entry is dated in
    // June.
    EXPECT_EQ(b.md().FieldByName(QStringLiteral("Plakette")).AsString(), QStringLiteral("2010/06"));
    jahr.SetText(QStringLiteral("2014"));
    EXPECT_EQ(jahr.Text(), QStringLiteral("2014"));
    // Letters inside the year are refused with an error instead of being cut down to the digits
    // before them.
    EXPECT_THROW(jahr.SetText(QStringLiteral("20x4")), db::Error);
}
