/*
 * Drives the real AU certificate screen through keyboard, mouse and toolbar, then compares the
 * widgets with what the database holds. A test opens the screen with oeffnen() and usually starts
 * a record with But_Neu or Ctrl+N. Fields are filled with eintippen and auswaehlen, whose leaving
 * of a field sets off the screen's rules. Answers to messages and dialogs are queued in presenter
 * before the step that raises them, because that step does not return until they are answered.
 * Results are read back by direct SQL on AUPruefung and AUPlaketten, so a form that merely looks
 * right does not pass.
 */
#include "records/core/Fahrzeugarten.h"
#include "records/core/Maengelfelder.h"
#include "PruefnachweisTestUmgebung.h"
#include "frame/Frm_Startseite.h"
#include "records/core/ErwartetePruefung.h"

namespace {

using ui::Button;

// Adds direct reads of the two tables to the base fixture. They go past the screen's own datasets,
// so a test sees what was really written and not what the form still holds in its buffers.
class PruefnachweisblattTest : public PruefnachweisTest
{
protected:
    // Returns one AUPruefung row as a map from column name to value. Since all columns are in it,
    // two such maps compared with each other also reveal a change in a column the test does not
    // name.
    QVariantMap gespeichert(int id)
    {
        db::Query q(dm->AUDaten, QStringLiteral("SELECT * FROM AUPruefung WHERE ID = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetValue(id);
        q.Open();
        QVariantMap zeile;
        // The Eof test is part of the loop condition, so an unknown ID gives an empty map instead
        // of a read from a missing row.
        for (int i = 0; !q.Eof() && i < q.FieldCount(); ++i)
            zeile.insert(q.Fields(i).FieldName(), q.Fields(i).Value());
        return zeile;
    }

    // Lists the seal bookings in the order they were made. The column order matters: expected rows
    // are written as plain value lists in this same order, and ORDER BY ID keeps a new booking at
    // the end.
    QList<QVariantList> buchungen()
    {
        return zeilen(QStringLiteral("SELECT AUPruefungID, PlakettenJahr, Art, Anzahl, Datum, Typ FROM AUPlaketten "
                                     "ORDER BY ID"));
    }

    // COUNT(*) yields one row even for an empty table, so the [0][0] access holds there too and
    // gives 0.
    int anzahlPruefungen() { return zeilen(QStringLiteral("SELECT COUNT(*) FROM AUPruefung"))[0][0].toInt(); }

    // The first shown defect box that counts as a defect.
    ui::DbCheckBox* ersterMangel(TFo_Pruefnachweisblatt& m)
    {
        // Maengelboxen and Maengelfelder() run in parallel: index i is the box and its column
        // description. Mangel02 is passed over because ticking it leaves the test passed. The
        // result is null when no box fits, so callers check it first.
        for (std::size_t i = 0; i < Maengelfelder().size(); ++i)
            if (m.Maengelboxen[i]->isVisible() && Maengelfelder()[i].feld != QLatin1String("Mangel02"))
                return m.Maengelboxen[i];
        return nullptr;
    }
};

// Takes each vehicle type through the whole life of a record: enter, save, find, open, delete. The
// records of earlier rounds stay in the table as soft-deleted rows, so the expected totals grow by
// one per round.
TEST_F(PruefnachweisblattTest, JedeFahrzeugartEingebenSpeichernFindenOeffnenLoeschen)
{
    TFo_Pruefnachweisblatt* m = oeffnen();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(sichtbareToolbar(), QStringLiteral("Bar_Fo_Pruefnachweisblatt"));
    EXPECT_EQ(fenster->Statuszeile(), QStringLiteral("AU-Prüfnachweisblätter"));
    EXPECT_EQ(m->Hilfekontext(), 110);
    EXPECT_TRUE(knopf("But_Drucken")->isEnabled()) << "the period dialog tells when nothing is to print";
    EXPECT_FALSE(m->PanelFahrzeug->isEnabled());

    int nr = 0;
    for (const Fahrzeugart& art : Fahrzeugarten()) {
        SCOPED_TRACE(art.text.toStdString());
        // Even rounds pass and odd rounds fail, so both outcomes occur across the types without a
        // second loop.
        const bool bestanden = nr % 2 == 0;
        const QChar buchstabe(u'A' + nr);
        // Typed on purpose in lower case with two blanks. The first round types "b-aA  1" and
        // expects "B-AA 1" after the field is left.
        const QString kennzeichen = QStringLiteral("b-a%1  %2").arg(buchstabe).arg(nr + 1);
        // The increment sits in this expression, so nr counts from 0 above this line and from 1
        // below it. That is why the plate is built with nr + 1 here but compared with nr later.
        // Round one gives WVWZZZ1JZXW000001, 17 characters.
        const QString vin = QStringLiteral("WVWZZZ1JZXW0000%1").arg(++nr, 2, 10, QLatin1Char('0'));
        const bool obd = (art.code & Fahrzeugtypcode::OBD) != 0;
        const bool krad = (art.code & Fahrzeugtypcode::Krad) != 0;
        // Taken before anything is entered, as the reference for two later checks: saving may add
        // at most one booking to it, and deleting must lead back to exactly this list.
        const QList<QVariantList> buchungenVorher = buchungen();

        taste(Qt::Key_N, Qt::ControlModifier);
        ASSERT_TRUE(m->Bearbeitet());
        EXPECT_EQ(QApplication::focusWidget(), m->DBEdit2);
        EXPECT_TRUE(m->CK_Bestanden->isChecked());
        EXPECT_TRUE(m->CK_SiegelJa->isChecked());
        EXPECT_FALSE(knopf("But_Neu")->isEnabled());
        EXPECT_FALSE(knopf("But_Drucken")->isEnabled());
        EXPECT_TRUE(knopf("But_Speichern")->isEnabled());

        eintippen(m->DBEdit2, kennzeichen);
        EXPECT_EQ(m->DBEdit2->text(), QStringLiteral("B-A%1 %2").arg(buchstabe).arg(nr)) << "one blank, none at the dash";
        eintippen(m->DBEditFahrzeugIdentNr, vin.toLower());
        EXPECT_EQ(m->DBEditFahrzeugIdentNr->text(), vin);
        EXPECT_TRUE(m->La_PZ->isVisibleTo(m));
        EXPECT_EQ(m->La_PZ->text().size(), 1);
        eintippen(m->DBEditSchluesselNrZu2, QStringLiteral("0603"));
        eintippen(m->DBEditSchluesselNrZu3, QStringLiteral("abc"));
        auswaehlen(m->PE_Fahrzeugart, art.text);
        // The field for key number 1 is hidden for motorcycles, so it is typed into only for the
        // other types.
        EXPECT_EQ(m->EditSchluesselNrZu1->isVisibleTo(m), !krad);
        if (!krad) {
            eintippen(m->EditSchluesselNrZu1, QStringLiteral("0114"));
            // The first two digits are masked: 0114 becomes **14, so just the last two remain in
            // the field.
            EXPECT_EQ(m->EditSchluesselNrZu1->text(), QStringLiteral("**14"));
        }
        eintippen(m->cxDBDateEdit1, heute().toString(QStringLiteral("dd.MM.yyyy")));
        // The year is a literal here and in the expected booking below, so this test holds only
        // while heute() gives a day that leads to seal year 2026.
        EXPECT_EQ(m->LA_Siegeljahr->text(), QStringLiteral("2026"));
        EXPECT_EQ(m->PanelEZ->isVisibleTo(m), obd);
        if (obd) {
            EXPECT_TRUE(m->CK_Vor2006->isChecked()) << "Euro 1 was first registered before 2006";
            // The two boxes exclude each other: ticking "ab 2006" must take the tick from "vor
            // 2006", which the key typed above had set.
            klickenAuf(m->CK_Ab2006);
            EXPECT_FALSE(m->CK_Vor2006->isChecked());
        }
        EXPECT_EQ(m->ComboPersonal->currentText(), QStringLiteral("Berg, Anna")) << "the only one trained";
        if (!bestanden) {
            // Which boxes are shown depends on the type selected above, so the defect is looked up
            // now and not fixed by name.
            ui::DbCheckBox* mangel = ersterMangel(*m);
            ASSERT_NE(mangel, nullptr);
            // One click on a defect has to change the result to failed and withdraw the yes for
            // the seal. The no is then given by a click of its own before saving.
            klickenAuf(mangel);
            EXPECT_TRUE(m->CK_NichtBestanden->isChecked());
            EXPECT_FALSE(m->CK_SiegelJa->isChecked());
            klickenAuf(m->CK_SiegelNein);
        }
        m->DBMemoErlaeuterung->setFocus();
        QTest::keyClicks(m->DBMemoErlaeuterung, QStringLiteral("Kunde wartet"));
        // Sent while the memo still has the focus, so saving is started without leaving the last
        // field first.
        taste(Qt::Key_S, Qt::ControlModifier);
        ASSERT_FALSE(m->Bearbeitet());
        EXPECT_FALSE(m->PanelFahrzeug->isEnabled());

        // Read after saving, from the dataset the form stands on. The ID ties the stored row, the
        // booking and the later deletion to this round's record.
        const int id = m->blatt().auPruefung().FieldByName(QStringLiteral("ID")).AsInteger();
        const QVariantMap zeile = gespeichert(id);
        PruefungVergleichen(zeile, ErwartetePruefung(art, QStringLiteral("B-A%1 %2").arg(buchstabe).arg(nr), vin, heute(),
                                                     bestanden, 1));
        QList<QVariantList> erwarteteBuchungen = buchungenVorher;
        // A passed test uses one seal, booked as -1 with the record's ID; a failed one must leave
        // the bookings as they were.
        if (bestanden)
            erwarteteBuchungen << QVariantList{id, 2026, "AU", -1, heute(), "NS"};
        EXPECT_EQ(buchungen(), erwarteteBuchungen);

        // Found in the list through the filter, opened on the form page.
        taste(Qt::Key_F2);
        ASSERT_TRUE(m->ListeAktiv());
        // Blank and dash stand in other places than in the stored plate: "b a-A" has to find "B-AA
        // 1". The letter differs per round, so exactly one row matches although earlier records
        // are still there.
        eintippen(m->E_Kennzeichen, QStringLiteral("b a-%1").arg(buchstabe));
        EXPECT_EQ(m->dxDBGrid1->model()->rowCount(), 1);
        // The total counts soft-deleted records as well: in round three it is "1 von 3", with two
        // of the three already deleted.
        EXPECT_EQ(fenster->Statuszeile(), QStringLiteral("1 von %1 Prüfnachweise angezeigt.").arg(nr));
        EXPECT_EQ(m->dxDBGrid1->model()->index(0, 5).data().toString(), bestanden ? "ja" : "nein");
        m->dxDBGrid1->setFocus();
        taste(Qt::Key_Return);
        ASSERT_FALSE(m->ListeAktiv());
        EXPECT_EQ(fenster->Statuszeile(), QStringLiteral("AU-Prüfnachweisblätter"));
        EXPECT_EQ(m->DBEditFahrzeugIdentNr->text(), vin);
        EXPECT_EQ(m->PE_Fahrzeugart->currentText(), art.text);
        EXPECT_EQ(m->Panel2->text(), QStringLiteral("AU-Prüfnachweisblatt"));
        EXPECT_EQ(m->CK_NichtBestanden->isChecked(), !bestanden);

        // Soft-deleted: the flag alone changes and the booking goes.
        ASSERT_TRUE(knopf("But_Loeschen")->isEnabled());
        // Ja answers the question whether to delete. A passed record raises a second message about
        // its seal, so a second answer is queued for it alone; the function form lets the text be
        // checked at the moment the message appears.
        presenter.answer(Button::Ja);
        if (bestanden)
            presenter.answer([](const ui::Message& meldung) {
                EXPECT_EQ(meldung.text, QStringLiteral("Für dieses Prüfnachweisblatt wurde ein AU-Nachweissiegel 2026 "
                                                       "verbucht.\r\n\r\nMit dem Löschen des Prüfnachweisblatt wird das "
                                                       "Siegel wieder freigegeben.\r\n\r\nSollten Sie ein "
                                                       "AU-Nachweissiegel verklebt haben, so tragen Sie dies bitte in "
                                                       "der Maske 'Siegel' als Sonderabgang ein."));
                return Button::Ok;
            });
        klicken("But_Loeschen");
        leerlauf();
        // The expected row is the saved one with a single column replaced. Comparing whole maps
        // proves that deletion leaves the other columns alone.
        QVariantMap nachher = zeile;
        nachher.insert(QStringLiteral("PruefungGeloescht"), true);
        EXPECT_EQ(gespeichert(id), nachher);
        EXPECT_EQ(buchungen(), buchungenVorher);
        EXPECT_EQ(m->Panel2->text(), QStringLiteral("AU-Prüfnachweisblatt (gelöscht)"));
        EXPECT_FALSE(knopf("But_Loeschen")->isEnabled());
        // Both numbers are nr, so the plate filter typed in this round no longer narrows the
        // count.
        EXPECT_EQ(fenster->Statuszeile(), QStringLiteral("%1 von %1 Prüfnachweise angezeigt.").arg(nr));
    }
}

// The keys of today's registration certificates (field 14.1: cars, trucks, Euro 5 and 6) are known: typing
// them asks nothing and sets the Euro class, which answers "vor 2006"/"ab 2006" for the OBD types; a key the
// list lacks is still asked for.
TEST_F(PruefnachweisblattTest, SchluesselnummernDerZulassungsbescheinigungSindHinterlegt)
{
    // One row per key: the text typed, the vehicle type selected first, the Euro class expected in
    // EuroStufe and the expected answer on first registration.
    const struct
    {
        const char* schluessel;
        const char* art;
        int stufe;
        bool ab2006;
    } faelle[] = {
        {"0456", "Otto mit G-Kat und OBD", 3, false},
        {"35a0", "Diesel bis 3,5 t. zul.ges.Gew. mit OBD", 5, true},
        {"36N0", "Otto mit G-Kat und OBD", 6, true},
        {"36ZG", "Otto mit G-Kat und OBD", 6, true},
        {"0684", "Diesel über 3,5 t. zul.ges.Gew. mit OBD", 5, true},
        {"0670", "Diesel über 3,5 t. zul.ges.Gew.", 3, false},
        {"45", "Diesel bis 3,5 t. zul.ges.Gew. mit OBD", 3, false},
    };
    TFo_Pruefnachweisblatt* m = oeffnen();
    klicken("But_Neu");
    ASSERT_TRUE(m->Bearbeitet());
    // All cases run through the same unsaved record, so each one also shows that the class and the
    // answer left by the case before are replaced.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.schluessel);
        auswaehlen(m->PE_Fahrzeugart, QString::fromUtf8(f.art));
        eintippen(m->EditSchluesselNrZu1, QLatin1String(f.schluessel));
        // The part after << is evaluated only when the expectation fails, which means a message
        // exists; constFirst() is therefore not called on an empty list.
        EXPECT_TRUE(presenter.messages().isEmpty()) << presenter.messages().constFirst().text.toStdString();
        EXPECT_EQ(m->blatt().md().FieldByName(QStringLiteral("EuroStufe")).AsInteger(), f.stufe);
        // The panel is hidden for types without OBD. For such a row, as with key 0670, ab2006 is
        // not compared.
        if (m->PanelEZ->isVisibleTo(m)) {
            EXPECT_EQ(m->CK_Ab2006->isChecked(), f.ab2006);
            EXPECT_EQ(m->CK_Vor2006->isChecked(), !f.ab2006);
        }
    }
    // The last case typed just two digits, and the field fills them up to four places: 45 becomes
    // **45.
    EXPECT_EQ(m->EditSchluesselNrZu1->text(), QStringLiteral("**45"));

    // Queued only after the loop, since none of the keys above may raise a question. The answer is
    // a function so that the wording is checked when the question comes up.
    presenter.answer([](const ui::Message& frage) {
        EXPECT_TRUE(frage.text.startsWith(QStringLiteral("Die Emissionsschlüsselnummer 0499 ist nicht hinterlegt.")))
            << frage.text.toStdString();
        return Button::Ja;
    });
    eintippen(m->EditSchluesselNrZu1, QStringLiteral("0499"));
    EXPECT_EQ(presenter.messages().size(), 1);
    // The case before left class 3. An unknown key must set it back to 0 even though the question
    // was answered with Ja.
    EXPECT_EQ(m->blatt().md().FieldByName(QStringLiteral("EuroStufe")).AsInteger(), 0);
}

// A refused save must lose nothing: the record stays in edit mode, the texts stand as typed and
// the table stays empty. The identification number has six characters, one short of the required
// seven.
TEST_F(PruefnachweisblattTest, AbgelehntePruefungBehaeltDieEingabe)
{
    TFo_Pruefnachweisblatt* m = oeffnen();
    klicken("But_Neu");
    eintippen(m->DBEdit2, QStringLiteral("K-L 1"));
    eintippen(m->DBEditFahrzeugIdentNr, QStringLiteral("123456"));
    auswaehlen(m->PE_Fahrzeugart, QStringLiteral("Otto mit G-Kat"));
    eintippen(m->EditSchluesselNrZu1, QStringLiteral("**14"));
    eintippen(m->cxDBDateEdit1, QStringLiteral("10.03.2026"));
    // With a number this short, the check digit label stays hidden.
    EXPECT_FALSE(m->La_PZ->isVisibleTo(m));
    EXPECT_FALSE(m->Image1->isVisibleTo(m));

    presenter.answer(Button::Ok);
    klicken("But_Speichern");
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages()[0].text, QStringLiteral("Sie müssen mindestens die letzten 7 Zeichen der FIN eingeben."));
    EXPECT_EQ(presenter.messages()[0].icon, ui::Icon::Warning);
    EXPECT_TRUE(m->Bearbeitet());
    EXPECT_EQ(m->DBEditFahrzeugIdentNr->text(), QStringLiteral("123456"));
    EXPECT_EQ(m->DBEdit2->text(), QStringLiteral("K-L 1"));
    EXPECT_EQ(anzahlPruefungen(), 0);

    // Typed but not yet left: saving takes the text first.
    m->DBEditFahrzeugIdentNr->setFocus();
    // The digit is added to the 123456 still in the field, which gives the seven characters
    // needed. Since the field keeps the focus, saving works only if it takes over the pending text
    // before checking it.
    QTest::keyClicks(m->DBEditFahrzeugIdentNr, QStringLiteral("7"));
    taste(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(m->Bearbeitet());
    EXPECT_EQ(zeilen(QStringLiteral("SELECT FahrzeugIdentNr FROM AUPruefung")), (QList<QVariantList>{{"1234567"}}));
}

// An impossible date is refused where it was typed: the text stays and the focus does not move on to "vor 2006",
// where the next Space would tick it; saving is refused as well until the date is put right.
TEST_F(PruefnachweisblattTest, UngueltigesDatumBleibtStehenUndBehaeltDenFokus)
{
    TFo_Pruefnachweisblatt* m = oeffnen();
    klicken("But_Neu");
    eintippen(m->DBEdit2, QStringLiteral("K-L 1"));
    auswaehlen(m->PE_Fahrzeugart, QStringLiteral("Otto mit G-Kat und OBD"));
    eintippen(m->EditSchluesselNrZu1, QStringLiteral("**04"));
    // The box has to be on show, otherwise the Space sent further down could not tick it and the
    // check would prove nothing.
    ASSERT_TRUE(m->CK_Vor2006->isVisible());
    // The state is remembered instead of assumed, because the key typed above may already have
    // answered this question.
    const bool vor2006 = m->CK_Vor2006->isChecked();

    presenter.answer(Button::Ok);
    eintippen(m->cxDBDateEdit1, QStringLiteral("31.02.2026"));
    EXPECT_EQ(presenter.messageTexts(), QStringList{"Ungültiges Datum"});
    EXPECT_EQ(QApplication::focusWidget(), m->cxDBDateEdit1);
    EXPECT_EQ(m->cxDBDateEdit1->text(), QStringLiteral("31.02.2026"));
    EXPECT_EQ(m->cxDBDateEdit1->selectedText(), QStringLiteral("31.02.2026")) << "ready to be typed over";
    // Goes to whatever has the focus. Had the focus moved on to the check box, this key would
    // change its state.
    taste(Qt::Key_Space);
    EXPECT_EQ(m->CK_Vor2006->isChecked(), vor2006);

    presenter.answer(Button::Ok);
    // The Space may have replaced the selected text, so the impossible date is put back. No field
    // is left here, which means the refusal has to come from saving itself.
    m->cxDBDateEdit1->setText(QStringLiteral("31.02.2026"));
    taste(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(presenter.messageTexts().last(), QStringLiteral("Ungültiges Datum"));
    EXPECT_TRUE(m->Bearbeitet()) << "nothing saved with a date the user did not mean";
    EXPECT_EQ(m->cxDBDateEdit1->text(), QStringLiteral("31.02.2026"));

    // A date that exists, typed into the same field, frees the focus again and sets the seal year.
    eintippen(m->cxDBDateEdit1, QStringLiteral("28.02.2026"));
    EXPECT_NE(QApplication::focusWidget(), m->cxDBDateEdit1);
    EXPECT_EQ(m->LA_Siegeljahr->text(), QStringLiteral("2026"));
}

// Leaving the plate field with the start of a known plate opens a list of earlier vehicles, and
// the chosen one fills the form. The search button at the identification number opens the same
// list on request.
TEST_F(PruefnachweisblattTest, FahrzeugsucheUebernimmtEinFruehererFahrzeug)
{
    pruefungAnlegen({{"FahrzeugKennzeichen", "M-XY 99"},
                     {"FahrzeugIdentNr", "WDB1234561A000001"},
                     {"FahrzeugArt", "Diesel bis 3,5 t. zul.ges.Gew. mit OBD"},
                     {"SchluesselNrZu1", "35A0"}, // a key of today: the take-over asks nothing
                     {"SchluesselNrZu2", "0710"},
                     {"SchluesselNrZu3", "XYZ"},
                     {"EuroStufe", 4},
                     {"Mangel10", 1},
                     {"PruefungDatum", QDate(2025, 2, 1)},
                     {"PruefungGeloescht", true}});
    // A second vehicle with another plate; it must not turn up in the list, which is expected to
    // hold one row.
    pruefungAnlegen({{"FahrzeugKennzeichen", "N-AB 1"}, {"PruefungDatum", QDate(2025, 1, 1)}});
    TFo_Pruefnachweisblatt* m = oeffnen();
    klicken("But_Neu");

    // Registered before typing, as the dialog opens while eintippen is still running. An ASSERT in
    // here leaves only this function and not the test.
    presenter.onDialog([](QDialog& dialog) {
        auto* liste = qobject_cast<TFo_ListeKennzeichen*>(&dialog);
        ASSERT_NE(liste, nullptr);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Fahrzeug bereits vorhanden"));
        // The search text is reduced to capitals without the blank, so "m xy" looks for MXY and
        // finds the stored "M-XY 99".
        EXPECT_EQ(liste->liste().Kennzeichen, QStringLiteral("MXY"));
        EXPECT_EQ(liste->cxGrid1->model()->rowCount(), 1);
        EXPECT_EQ(liste->cxGrid1->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 128, 128))
            << "a soft-deleted record is listed and painted";
        QTest::keyClick(liste->cxGrid1, Qt::Key_Return);
    });
    eintippen(m->DBEdit2, QStringLiteral("m xy"));
    EXPECT_EQ(presenter.dialogs(), QStringList{QStringLiteral("Fo_ListeKennzeichen")});
    EXPECT_EQ(m->DBEdit2->text(), QStringLiteral("M-XY 99"));
    EXPECT_EQ(m->DBEditFahrzeugIdentNr->text(), QStringLiteral("WDB1234561A000001"));
    EXPECT_EQ(m->PE_Fahrzeugart->currentText(), QStringLiteral("Diesel bis 3,5 t. zul.ges.Gew. mit OBD"));
    EXPECT_EQ(m->EditSchluesselNrZu1->text(), QStringLiteral("35A0"));
    EXPECT_EQ(m->DBEditSchluesselNrZu2->text(), QStringLiteral("0710"));
    EXPECT_EQ(m->DBEditSchluesselNrZu3->text(), QStringLiteral("XYZ"));
    EXPECT_TRUE(m->PanelEZ->isVisibleTo(m));
    EXPECT_TRUE(m->CK_Ab2006->isChecked()) << "the copied answer wins over the type change";
    EXPECT_TRUE(m->Bearbeitet());

    // The search button shows the list even for a start that finds nothing; Escape takes nothing over.
    presenter.onDialog([](QDialog& dialog) {
        auto* liste = qobject_cast<TFo_ListeKennzeichen*>(&dialog);
        EXPECT_EQ(liste->cxGrid1->model()->rowCount(), 0);
        QTest::keyClick(liste->cxGrid1, Qt::Key_Escape);
    });
    eintippen(m->DBEditFahrzeugIdentNr, QStringLiteral("QQQ"));
    m->DBEditFahrzeugIdentNr->actions().first()->trigger();
    // Two dialogs in all: the first from the plate field, the second from the button. Typing QQQ
    // and leaving the field opened none.
    EXPECT_EQ(presenter.dialogs().size(), 2);
    EXPECT_EQ(m->DBEdit2->text(), QStringLiteral("M-XY 99"));
    EXPECT_EQ(m->DBEditFahrzeugIdentNr->text(), QStringLiteral("QQQ"));
}

// Walks through the three answers to the save question in one session. Ja with an incomplete
// record and Abbrechen keep the screen open, and Nein closes it without writing a row.
TEST_F(PruefnachweisblattTest, SchliessenWaehrendDerEingabeFragt)
{
    TFo_Pruefnachweisblatt* m = oeffnen();
    klicken("But_Neu");
    eintippen(m->DBEdit2, QStringLiteral("K-L 2"));

    // Yes with a failing check: the warning, and the screen stays open with the input.
    presenter.answer(Button::Ja);
    presenter.answer(Button::Ok);
    klicken("But_Schliessen");
    leerlauf();
    ASSERT_EQ(presenter.messages().size(), 2);
    EXPECT_EQ(presenter.messages()[0].text, QStringLiteral("Möchten Sie Ihre Eingaben speichern?"));
    EXPECT_EQ(presenter.messages()[1].text, QStringLiteral("Bitte geben Sie die Emissionsschlüsselnummer\r\nbei "
                                                           "'Schl. Nr. zu 1/Feld 14.1' ein."));
    ASSERT_EQ(maske(), m);
    EXPECT_EQ(m->DBEdit2->text(), QStringLiteral("K-L 2"));

    // Cancel keeps everything; No discards the input and closes.
    presenter.answer(Button::Abbrechen);
    klicken("But_Schliessen");
    leerlauf();
    ASSERT_EQ(maske(), m);
    EXPECT_TRUE(m->Bearbeitet());
    presenter.answer(Button::Nein);
    klicken("But_Schliessen");
    leerlauf();
    // The mask is gone from here on, so the checks below use the window and the database and no
    // longer touch m.
    EXPECT_EQ(fenster->AktuelleMaske, nullptr);
    EXPECT_EQ(sichtbareToolbar(), QStringLiteral("Bar_Fo_Startseite"));
    EXPECT_EQ(anzahlPruefungen(), 0);
}

// One unsaved record is switched between types and answers, and each step builds on the one
// before: a click here toggles whatever state the previous block left, so the order cannot be
// changed freely.
TEST_F(PruefnachweisblattTest, MaengelgruppenFolgenFahrzeugartUndAntworten)
{
    TFo_Pruefnachweisblatt* m = oeffnen();
    klicken("But_Neu");
    // Finds a defect box by its column name through the shared index of the two lists. An unknown
    // name gives null, which the calls below use unchecked, so only existing column names may be
    // passed.
    const auto box = [&](const char* feld) {
        for (std::size_t i = 0; i < Maengelfelder().size(); ++i)
            if (Maengelfelder()[i].feld == QLatin1String(feld))
                return m->Maengelboxen[i];
        // The cast is needed: both returns of the lambda must have the same type for its return
        // type to be deduced, and a bare nullptr has another.
        return static_cast<ui::DbCheckBox*>(nullptr);
    };

    auswaehlen(m->PE_Fahrzeugart, QStringLiteral("Otto mit G-Kat und OBD"));
    EXPECT_TRUE(m->GB_FunktionspruefungOBD->isVisibleTo(m));
    EXPECT_TRUE(m->GB_FunktionspruefungAbgas->isVisibleTo(m)) << "first registration not answered yet";
    EXPECT_FALSE(m->GB_Sichtpruefung->isVisibleTo(m)) << "no visual inspection from 2010";
    EXPECT_TRUE(box("Mangel06")->isVisibleTo(m));
    EXPECT_FALSE(box("MangelFunktionZuendzeitpunkt")->isVisibleTo(m));
    EXPECT_FALSE(m->CB_NP_OBDFahrzeug->isVisibleTo(m));
    klickenAuf(m->CK_Ab2006);
    EXPECT_FALSE(m->GB_FunktionspruefungAbgas->isVisibleTo(m));
    klickenAuf(box("Mangel02"));
    EXPECT_TRUE(m->GB_FunktionspruefungAbgas->isVisibleTo(m)) << "readiness shows the exhaust test";
    EXPECT_TRUE(m->CK_Bestanden->isChecked()) << "readiness is no defect";

    auswaehlen(m->PE_Fahrzeugart, QStringLiteral("Otto mit G-Kat"));
    EXPECT_FALSE(box("Mangel02")->isChecked()) << "a new type clears the defects";
    EXPECT_FALSE(m->PanelEZ->isVisibleTo(m));
    ASSERT_TRUE(m->CB_NP_OBDFahrzeug->isVisibleTo(m));
    EXPECT_FALSE(m->GB_FunktionspruefungOhneOBD->isVisibleTo(m));
    klickenAuf(m->CB_NP_OBDFahrzeug);
    ASSERT_TRUE(m->GB_FunktionspruefungOhneOBD->isVisibleTo(m));
    klickenAuf(m->CK_MangelSichtKontrolleuchteOhneOBD);
    EXPECT_TRUE(m->CK_NichtBestanden->isChecked());
    klickenAuf(m->CK_NachReperaturBestanden);
    EXPECT_TRUE(m->CK_NachReperaturBestanden->isChecked());
    EXPECT_TRUE(m->CK_SiegelJa->isChecked()) << "passed after repair uses a seal";
    // A second click on the same box takes the defect away again. With none left, the result
    // returns from "passed after repair" to plain passed.
    klickenAuf(m->CK_MangelSichtKontrolleuchteOhneOBD);
    EXPECT_TRUE(m->CK_Bestanden->isChecked()) << "no defect left";

    auswaehlen(m->PE_Fahrzeugart, QStringLiteral("Kraftrad mit G-Kat"));
    EXPECT_FALSE(m->EditSchluesselNrZu1->isVisibleTo(m));
    EXPECT_FALSE(m->LabelSchluesselNrZu1->isVisibleTo(m));
    EXPECT_TRUE(box("MangelFunktionErLeerlauf")->isVisibleTo(m));
    EXPECT_FALSE(m->GB_FunktionspruefungOBD->isVisibleTo(m));
}

// Without trained staff, But_Neu shows a message and starts no record, yet the button stays
// enabled so that it can be tried again.
TEST_F(PruefnachweisblattTest, OhneGeschultesPersonalKeinNeuerDatensatz)
{
    fenster->Startseite->Timer1->stop(); // its pass would find the trained person
    dm->Programm.GeschultesPersonalVorhanden = false;
    TFo_Pruefnachweisblatt* m = oeffnen();
    presenter.answer(Button::Ok);
    klicken("But_Neu");
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages()[0].text,
              QStringLiteral("Sie haben keine verantwortliche Person oder \r\nkeinen AU-Beauftragten mit gültiger Schulung"));
    EXPECT_FALSE(m->Bearbeitet());
    EXPECT_TRUE(knopf("But_Neu")->isEnabled());
}

} // namespace

// Paging shows the record the sheet stands on, the values its rules keep for the record included.
TEST_F(PruefnachweisblattTest, BlaetternZeigtDenDatensatzAufDemDasBlattSteht)
{
    // The two records differ in every value compared below: the first passed after repair with a
    // seal and a person, the second passed at once without either. A value left over from the
    // neighbouring record would therefore show.
    const QString person = QStringLiteral("Berg, Anna");
    pruefungAnlegen({{QStringLiteral("FahrzeugKennzeichen"), QStringLiteral("S-AB 1")},
                     {QStringLiteral("FahrzeugIdentNr"), QStringLiteral("WDB2030461A000001")},
                     {QStringLiteral("FahrzeugArt"), QStringLiteral("Otto mit G-Kat und OBD")},
                     {QStringLiteral("PruefungDatum"), QStringLiteral("2026-03-02")}, {QStringLiteral("PruefungJahr"), 2026},
                     {QStringLiteral("PruefungMonat"), 3}, {QStringLiteral("PruefungBestanden"), 1},
                     {QStringLiteral("Mangel01"), 1}, {QStringLiteral("PlaketteZugeteilt"), 1},
                     {QStringLiteral("PlaketteJahr"), 2026}, {QStringLiteral("Person"), person}});
    pruefungAnlegen({{QStringLiteral("FahrzeugKennzeichen"), QStringLiteral("S-DI 2")},
                     {QStringLiteral("FahrzeugIdentNr"), QStringLiteral("WF0XXXTTGX0000004")},
                     {QStringLiteral("FahrzeugArt"), QStringLiteral("Diesel bis 3,5 t. zul.ges.Gew. mit OBD")},
                     {QStringLiteral("PruefungDatum"), QStringLiteral("2026-03-03")}, {QStringLiteral("PruefungJahr"), 2026},
                     {QStringLiteral("PruefungMonat"), 3}, {QStringLiteral("PruefungBestanden"), 1},
                     {QStringLiteral("Mangel01"), 0}, {QStringLiteral("PlaketteZugeteilt"), 0}});
    TFo_Pruefnachweisblatt* m = oeffnen();
    ASSERT_NE(m, nullptr);
    // A stored text that the list does not offer stands in the box as its placeholder.
    const auto gezeigt = [](const QComboBox* box) { return box->currentIndex() < 0 ? box->placeholderText() : box->currentText(); };
    // Compares the form with the table row of the record its dataset stands on. The values come
    // from a fresh query, so a form and a dataset that are wrong in the same way are still
    // noticed.
    const auto pruefen = [&](const char* wo) {
        SCOPED_TRACE(wo);
        const int id = m->DS.dataSet()->FieldByName(QStringLiteral("ID")).AsInteger();
        const QVariantList zeile = zeilen(QStringLiteral("SELECT FahrzeugKennzeichen, FahrzeugArt, PruefungBestanden, "
                                                         "Mangel01, PlaketteZugeteilt, Person FROM AUPruefung WHERE ID = %1")
                                              .arg(id))
                                       .value(0);
        // value(0) gives an empty list when the query finds no row; this check then ends the
        // comparison before the columns are indexed.
        ASSERT_EQ(zeile.size(), 6);
        EXPECT_EQ(m->DBEdit2->text(), zeile[0].toString());
        EXPECT_EQ(gezeigt(m->PE_Fahrzeugart), zeile[1].toString());
        // Mangel01 equal to 1 marks a test passed after repair. It takes precedence over
        // PruefungBestanden, which is 1 in both records, so only one of the two result boxes may
        // be ticked.
        const bool nachReparatur = zeile[3].toInt() == 1;
        EXPECT_EQ(m->CK_Bestanden->isChecked(), !nachReparatur && zeile[2].toInt() == 1);
        EXPECT_EQ(m->CK_NachReperaturBestanden->isChecked(), nachReparatur);
        EXPECT_EQ(m->CK_SiegelJa->isChecked(), zeile[4].toInt() == 1);
        EXPECT_EQ(m->CK_SiegelNein->isChecked(), zeile[4].toInt() == 0);
        EXPECT_EQ(gezeigt(m->ComboPersonal), zeile[5].toString());
    };
    pruefen("opened");
    int schritte = 0;
    // Each button is clicked until it is disabled, which is the end of the records in that
    // direction. Going back, forward and back again covers both directions wherever the sheet
    // opened.
    for (const char* knopfname : {"But_Zurueck", "But_Vorwaerts", "But_Zurueck"})
        for (; knopf(knopfname)->isEnabled(); ++schritte) {
            klicken(knopfname);
            pruefen(knopfname);
        }
    // With two records, the way forward and the second way back take one step each, so at least
    // two steps are certain. This keeps the loops from passing without a single click.
    EXPECT_GE(schritte, 2);
}
