/*
 * Drives the booking dialogs for receipts and special removals through the menu of the stock
 * window, as a user would, and checks widgets, recorded messages and stored rows. A test opens the
 * window with oeffnen, then hands buchen a menu, an entry, an action to run on the dialog and,
 * where messages are due, the answers to them. The presenter keeps messages and dialogs in lists
 * that grow during a test, while AUPlaketten holds the bookings and AUSiegelNummern the single
 * seal numbers. Settings and prepared seal numbers have to be in place before the window or dialog
 * that reads them opens.
 */
#include "BestandsfensterUmgebung.h"

#include "records/core/Buchungsvorgang.h"

#include <QMimeData>

namespace {

// The same day is written again as a QDate in tageZurueck, and the day after it as `morgen`
// further down. The three are separate literals and must be changed together.
const QString Heute = QStringLiteral("10.03.2026");

// Counts back from the fixed day, not from the system clock, so results stay the same on every
// run. tageZurueck(214) gives 08.08.2025, seven months and two days before 10.03.2026 and so past
// the six-month limit the dialogs ask about.
QString tageZurueck(int tage)
{
    return QDate(2026, 3, 10).addDays(-tage).toString(QStringLiteral("dd.MM.yyyy"));
}

// Builds the text shown when a removal reason needs an explanation. Dialogs differ in the word put
// in as `ersatz` and in the ending: only the Nachweis-Siegel case passes a full stop, the others
// leave `schluss` empty, which appends nothing.
QString erlaeuterung(const QString& ersatz, const QString& schluss = {})
{
    return "Bei Sonderabgängen durch sonstige Gründe\r\nmüssen Sie unter Erläuterung den Grund für den\r\n"
           "Sonderabgang eingeben.\r\n\r\nHaben Sie " +
           ersatz + " ausgegeben müssen\r\nSie unter Erläuterung die Fahrzeugdaten \r\neingeben" + schluss;
}

// Drops the selection of one number list onto the other, as a drag from `von` ends on `auf`.
void ablegen(ui::DbGrid* von, ui::DbGrid* auf)
{
    QMimeData daten;
    // The payload is only the object name of the source list, not the selected rows. The selection
    // must therefore be made with markieren before the drop, and the name is what lets a target
    // tell its own list from the other one.
    daten.setData(QStringLiteral("application/x-tarvex-siegelnummern"), von->objectName().toUtf8());
    const QPoint mitte = auf->viewport()->rect().center();
    // An enter event comes before the drop, as in a real drag. Both go to the viewport, where Qt
    // item views take their drag events, and sendEvent delivers them at once, so the local `daten`
    // outlives their handling.
    QDragEnterEvent eintritt(mitte, Qt::MoveAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(auf->viewport(), &eintritt);
    QDropEvent ablage(QPointF(mitte), Qt::MoveAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(auf->viewport(), &ablage);
}

// Adds a readable dump of the booking table to the shared fixture, so that a whole series of
// bookings can be compared in one expectation.
class BuchungsdialogTest : public BestandsfensterTest
{
protected:
    // Returns one line per booking in order of ID, fields joined by a bar, such as
    // "PL|SA|-3|2011|Verlust||0". A field without a value shows as nothing between two bars.
    QStringList journal() const
    {
        // Koppelverweis is reduced to 0 or 1, so the expected lines do not depend on the IDs the
        // database hands out. Where the link leads has to be checked separately.
        db::Query q(dm->AUDaten, "SELECT Typ, Art, Anzahl, PlakettenJahr, ArtSonderabgang, Koppeltyp, "
                                 "Koppelverweis IS NOT NULL FROM AUPlaketten ORDER BY ID");
        q.Open();
        QStringList zeilen;
        for (; !q.Eof(); q.Next()) {
            QStringList felder;
            // The bound must equal the number of selected columns; a column added to the query
            // without raising it would be missing from the lines.
            for (int i = 0; i < 7; ++i)
                felder << q.Fields(i).AsString();
            zeilen << felder.join(u'|');
        }
        return zeilen;
    }
};

// Runs eight bookings in a row against one open window. The cases build on each other: the
// expected journal follows the order of the table, and the stock figures at the end are sums over
// all of them.
TEST_F(BuchungsdialogTest, JedeGezaehlteBuchungAusDemMenue)
{
    TFo_Pruefplaketten* maske = oeffnen();
    ASSERT_NE(maske, nullptr);
    const struct {
        const char* menue;
        const char* eintrag;
        // `klasse` is compared with the dialog's objectName, not with its C++ type: every case
        // receives the same TFo_Buchungsdialog, and the object name and title tell the variants
        // apart.
        QString klasse, titel;
        Dialoghandlung ausfuellen;
    } faelle[] = {
        {"But_AlleZugaenge", "But_Zugang", "TFo_Zugang_Pruefplaketten", "Zugang Prüfplaketten",
         [](TFo_Buchungsdialog& d) {
             EXPECT_EQ(d.SE_Jahr->value(), 2011);
             // A single digit is taken as a year of this century: the 9 typed here reads 2009 once
             // ausfuellen has gone on to the other fields, and 2009 is what the journal shows.
             tippen(d.SE_Jahr, "9");
             ausfuellen(d, 20, Heute);
             EXPECT_EQ(d.SE_Jahr->value(), 2009);
             // A receipt comes with its reason already set, so ausfuellen is called without one.
             // The removals start with no reason selected and must be given one.
             EXPECT_EQ(d.CB_Grund->currentText(), "Kauf");
         }},
        {"But_AlleAbgaenge", "But_Abgang", "TFo_Abgang_Pruefplaketten", "Sonderabgang Prüfplaketten",
         [](TFo_Buchungsdialog& d) {
             EXPECT_EQ(d.CB_Grund->currentIndex(), -1);
             ausfuellen(d, 3, Heute, "Verlust");
         }},
        {"But_AlleZugaenge", "But_ZugangSiegel", "TFo_Zugang_Pruefprotokolle", "Zugang Nachweis-Siegel",
         [](TFo_Buchungsdialog& d) { ausfuellen(d, 100, Heute); }},
        {"But_AlleAbgaenge", "But_AbgangSiegel", "TFo_Abgang_Pruefprotokolle", "Sonderabgang Nachweis-Siegel",
         [](TFo_Buchungsdialog& d) {
             // Overrides the year for this removal, which is booked under 2012, while the receipt
             // before it leaves the field alone and is booked under 2026.
             tippen(d.SE_Jahr, "2012");
             ausfuellen(d, 5, Heute, "Verlust");
         }},
        {"But_AlleZugaenge", "But_ZugangRegionalSiegel", "TFo_Zugang_Regionale_Dokumentenklebesiegel_A",
         "Zugang Kfz-Klebesiegel", [](TFo_Buchungsdialog& d) { ausfuellen(d, 30, Heute); }},
        {"But_AlleAbgaenge", "But_AbgangRegionalSiegel", "TFo_Abgang_Regionale_Dokumentenklebesiegel_A",
         "Sonderabgang Kfz-Klebesiegel", [](TFo_Buchungsdialog& d) { ausfuellen(d, 2, Heute, "Beschädigung"); }},
        {"But_AlleZugaenge", "ButZugangFeinstaubplaketten", "TFo_Zugang_Feinstaubplaketten", "Zugang Feinstaubplaketten",
         [](TFo_Buchungsdialog& d) {
             d.CB_Farbe->setCurrentText("grün");
             // Ticking this makes the one receipt write two rows: the F4 booking for the green
             // badges and an RS booking of the same count that points back to it.
             klick(d.CK_Eingedruckt);
             EXPECT_FALSE(d.Panel_Nummerneingabe->isVisible()); // numbers are not managed
             ausfuellen(d, 10, Heute);
         }},
        {"But_AlleAbgaenge", "But_AbgangFeinstaubplaketten", "TFo_Abgang_Feinstaubplaketten",
         "Sonderabgang Feinstaubplaketten", [](TFo_Buchungsdialog& d) {
             // Disabled while nothing has been entered. The colour is not what holds it back: the
             // refusal test below enters a count without a colour and still gets as far as the
             // colour message.
             EXPECT_FALSE(d.But_Speichern->isEnabled());
             d.CB_Farbe->setCurrentText("rot");
             ausfuellen(d, 4, Heute, "Verlust");
         }},
    };
    for (const auto& f : faelle) {
        // Declared anew for each case, so a dialog that never opened leaves both empty and fails
        // the comparisons below instead of passing on the values of the case before.
        QString klasse, titel;
        buchen(f.menue, f.eintrag, [&](TFo_Buchungsdialog& d) {
            klasse = d.objectName();
            titel = d.windowTitle();
            // This is the action stored in the table row, not the helper of the same name that the
            // actions call themselves.
            f.ausfuellen(d);
            klick(d.But_Speichern);
            // A closed dialog is the sign that the booking was accepted; a refused one stays open.
            EXPECT_FALSE(d.isVisible()) << f.eintrag;
        });
        EXPECT_EQ(klasse, f.klasse);
        EXPECT_EQ(titel, f.titel);
    }
    // Eight cases give nine rows, the extra one being the RS row coupled to F4. Removals are typed
    // as positive counts and stored as negative ones, so 3 becomes -3. The RS and F rows carry no
    // year.
    EXPECT_EQ(journal(), (QStringList{
                             "PL|ZU|20|2009|Kauf||0",
                             "PL|SA|-3|2011|Verlust||0",
                             "NS|ZU|100|2026|Kauf||0",
                             "NS|SA|-5|2012|Verlust||0",
                             "RS|ZU|30||Kauf||0",
                             "RS|SA|-2||Beschädigung||0",
                             "F4|ZU|10||Kauf||0",
                             "RS|ZU|10||Kauf|F4|1",
                             "F2|SA|-4||Verlust||0",
                         }));
    // The journal shows only that some link exists. This join proves that the RS row points to the
    // ID of the F4 row.
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM AUPlaketten a JOIN AUPlaketten k ON k.Koppelverweis = a.ID "
                   "WHERE a.Typ = 'F4' AND k.Typ = 'RS'"),
              1);

    // Each booking refreshed the docked screen at once, without waiting for its timer.
    EXPECT_EQ(maske->GB_NachweisSiegel.bestaende[1]->text(), "100");
    EXPECT_EQ(maske->GB_Pruefplaketten.bestaende[1]->text(), "20");
    EXPECT_EQ(maske->GB_Pruefplaketten.bestaende[3]->text(), "-3");
    // 30 received, 2 removed and 10 that came printed on the green badges: 30 - 2 + 10 = 38.
    // Coupled seals thus count towards the seal stock.
    EXPECT_EQ(maske->La_KfzSiegel->text(), "38");
    EXPECT_EQ(maske->La_Gruen->text(), "10");
    // Nothing red was ever received, so removing 4 leaves -4. A removal larger than the stock is
    // booked and shown as negative, not refused.
    EXPECT_EQ(maske->La_Rot->text(), "-4");
    EXPECT_TRUE(maske->La_Rot->autoFillBackground());
}

// Gives each dialog one input it must refuse and expects one particular message, a dialog that
// stays open and an empty booking table.
TEST_F(BuchungsdialogTest, AbgelehnteEingabenZeigenIhrenTextUndSpeichernNichts)
{
    oeffnen();
    using B = ui::Button;
    // The day after Heute. The question expected for it appears only while the dialog takes an
    // earlier day than this one as today.
    const QString morgen = QStringLiteral("11.03.2026");
    // Plain notices are answered with Ok; the two questions about the date are answered Nein,
    // which must stop the booking just as a notice does. Cases that only type into E_Anzahl rely
    // on the date starting out empty. The Feinstaub receipt with a count of 0 also lacks a colour,
    // yet expects the count message, so the count is checked before the colour.
    const struct {
        const char* menue;
        const char* eintrag;
        Dialoghandlung ausfuellen;
        QString text;
        B antwort;
    } faelle[] = {
        {"But_AlleZugaenge", "But_Zugang", [](auto& d) { ausfuellen(d, 0, Heute); },
         "Bitte geben Sie die Anzahl der\r\nzugegangenen Plaketten ein.", B::Ok},
        {"But_AlleZugaenge", "But_Zugang", [](auto& d) { tippen(d.E_Anzahl, "5"); },
         "Bitte geben Sie ein Kaufdatum für die\r\nzugegangenen Plaketten ein.", B::Ok},
        {"But_AlleAbgaenge", "But_Abgang", [](auto& d) { ausfuellen(d, 0, Heute, "Verlust"); },
         "Bitte geben Sie die Anzahl der\r\nabgegangenen Plaketten ein.", B::Ok},
        {"But_AlleAbgaenge", "But_Abgang", [](auto& d) { ausfuellen(d, 3, Heute, "Ersatz"); },
         erlaeuterung("Ersatzplaketten"), B::Ok},
        {"But_AlleZugaenge", "But_ZugangSiegel", [](auto& d) { ausfuellen(d, 0, Heute); },
         "Bitte geben Sie die Anzahl der\r\nzugegangenen Prüfnachweis-Siegel ein.", B::Ok},
        {"But_AlleZugaenge", "But_ZugangSiegel", [](auto& d) { tippen(d.E_Anzahl, "5"); },
         "Bitte geben Sie ein Kaufdatum für die\r\nzugegangenen Prüfnachweis-Siegel ein.", B::Ok},
        {"But_AlleZugaenge", "But_ZugangSiegel", [](auto& d) { ausfuellen(d, 5, tageZurueck(214)); },
         "Das Datum liegt mehr als 6 Monate in der Vergangenheit.\r\nSind Sie sicher?", B::Nein},
        {"But_AlleAbgaenge", "But_AbgangSiegel", [](auto& d) { ausfuellen(d, 0, Heute, "Verlust"); },
         "Bitte geben Sie die Anzahl der\r\nabgegangenen Prüfnachweis-Siegel ein.", B::Ok},
        {"But_AlleAbgaenge", "But_AbgangSiegel", [](auto& d) { ausfuellen(d, 5, Heute); },
         "Sie müssen einen Grund für den Sonderabgang\r\neingeben.", B::Ok},
        {"But_AlleAbgaenge", "But_AbgangSiegel", [](auto& d) { ausfuellen(d, 5, QString(), "Verlust"); },
         "Bitte geben Sie ein Datum für\r\nden Sonderabgang ein.", B::Ok},
        {"But_AlleAbgaenge", "But_AbgangSiegel", [morgen](auto& d) { ausfuellen(d, 5, morgen, "Verlust"); },
         "Das Datum liegt in der Zukunft.\r\nSind Sie sicher?", B::Nein},
        {"But_AlleAbgaenge", "But_AbgangSiegel", [](auto& d) { ausfuellen(d, 5, Heute, "Ersatz"); },
         erlaeuterung("Ersatzsiegel", "."), B::Ok},
        {"But_AlleZugaenge", "But_ZugangRegionalSiegel", [](auto& d) { ausfuellen(d, 0, Heute); },
         "Bitte geben Sie die Anzahl der\r\nzugegangenen Kfz-Klebesiegel ein.", B::Ok},
        {"But_AlleZugaenge", "But_ZugangRegionalSiegel", [](auto& d) { tippen(d.E_Anzahl, "5"); },
         "Bitte geben Sie ein Kaufdatum für die\r\nzugegangenen Kfz-Klebesiegel ein.", B::Ok},
        {"But_AlleAbgaenge", "But_AbgangRegionalSiegel", [](auto& d) { ausfuellen(d, 0, Heute, "Verlust"); },
         "Bitte wählen Sie die zu löschenden Siegel-Nummern\r\naus, indem  Sie diese in das rechte Fenster "
         "verschieben.",
         B::Ok},
        {"But_AlleAbgaenge", "But_AbgangRegionalSiegel", [](auto& d) { ausfuellen(d, 2, Heute, "Sonstiges"); },
         erlaeuterung("Ersat-Kfz-Klebesiegel"), B::Ok},
        {"But_AlleZugaenge", "ButZugangFeinstaubplaketten", [](auto& d) { ausfuellen(d, 0, Heute); },
         "Bitte geben Sie die Anzahl der\r\nzugegangenen Feinstaubplaketten ein.", B::Ok},
        {"But_AlleZugaenge", "ButZugangFeinstaubplaketten", [](auto& d) { ausfuellen(d, 5, Heute); },
         "Bitte wählen Sie die Farbe der Feinstaubplaketten.", B::Ok},
        {"But_AlleZugaenge", "ButZugangFeinstaubplaketten",
         [](auto& d) {
             d.CB_Farbe->setCurrentText("gelb");
             tippen(d.E_Anzahl, "5");
         },
         "Bitte geben Sie ein Kaufdatum für die\r\nzugegangenen Feinstaubplaketten ein.", B::Ok},
        {"But_AlleAbgaenge", "But_AbgangFeinstaubplaketten", [](auto& d) { ausfuellen(d, 3, Heute, "Verlust"); },
         "Bitte wählen Sie die Farbe der Feinstaubplaketten.", B::Ok},
        {"But_AlleAbgaenge", "But_AbgangFeinstaubplaketten",
         [](auto& d) {
             d.CB_Farbe->setCurrentText("rot");
             ausfuellen(d, 3, Heute, "Sonstiges");
         },
         erlaeuterung("Ersatzfeinstaubplaketten"), B::Ok},
    };
    for (const auto& f : faelle) {
        // The message list is not cleared between cases, so the number before the booking is
        // needed to show that this case added exactly one.
        const int vorher = int(presenter.messages().size());
        buchen(
            f.menue, f.eintrag,
            [&](TFo_Buchungsdialog& d) {
                f.ausfuellen(d);
                klick(d.But_Speichern);
                EXPECT_TRUE(d.isVisible()) << f.text.toStdString();
                // The refused dialog has to be closed by hand before the next case. Since the
                // messages are counted only afterwards, this also shows that cancelling with bad
                // input still in the fields adds none.
                klick(d.But_Abbrechen);
            },
            {f.antwort});
        // Stops the test on a mismatch: without a new message, last() would give the message of an
        // earlier case, or have nothing to return in the first one.
        ASSERT_EQ(presenter.messages().size(), vorher + 1) << f.text.toStdString();
        EXPECT_EQ(presenter.messages().last().text, f.text);
        EXPECT_EQ(presenter.messages().last().caption, "Tarvex");
    }
    EXPECT_EQ(zeilen(), 0);
}

// A count the field cannot take keeps every key typed and is refused with a message: neither leaving the field nor
// Enter books a changed number.
TEST_F(BuchungsdialogTest, AnzahlAusserhalbDesBereichsWirdAbgelehntNichtVeraendert)
{
    oeffnen();
    const QString zuGross = QStringLiteral("Der Wert 40000 liegt außerhalb des erlaubten Bereichs von 0 bis 32767.");
    buchen(
        "But_AlleZugaenge", "But_Zugang",
        [](TFo_Buchungsdialog& d) {
            // The date is filled in first so that the count is the only thing left that can keep
            // the booking from going through.
            tippen(d.E_Datum, Heute);
            tippen(d.E_Anzahl, "40000");
            EXPECT_EQ(d.E_Anzahl->text(), "40000") << "no key swallowed";
            // The first of three ways to get past the field, each of which must bring up the same
            // message: Tab here, then Enter, then Speichern. Focus returning to the field shows
            // that the value was not accepted.
            QTest::keyClick(d.E_Anzahl, Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), d.E_Anzahl);
            EXPECT_EQ(d.E_Anzahl->text(), "40000");
            QTest::keyClick(d.E_Anzahl, Qt::Key_Return);
            QCoreApplication::processEvents();
            // A failing ASSERT inside this lambda ends only the lambda, not the test; the checks
            // after buchen still run.
            ASSERT_TRUE(d.isVisible()) << "Enter books nothing";
            EXPECT_EQ(d.E_Anzahl->text(), "40000");
            // click() does not move the focus, so no leaving of the field can trigger the check.
            // Speichern must find the bad count by itself.
            d.But_Speichern->click(); // as by its shortcut, the focus staying in the field
            ASSERT_TRUE(d.isVisible()) << "nor does Speichern";

            // The lower end of the range. The sign must stay in the field, since dropping it would
            // turn a refused -5 into a valid 5.
            tippen(d.E_Anzahl, "-5");
            EXPECT_EQ(d.E_Anzahl->text(), "-5");
            QTest::keyClick(d.E_Anzahl, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), d.E_Anzahl);

            // 4000 lies within 0 to 32767 and goes through without a message, so the four answers
            // given below cover just the refusals above.
            tippen(d.E_Anzahl, "4000");
            klick(d.But_Speichern);
        },
        {ui::Button::Ok, ui::Button::Ok, ui::Button::Ok, ui::Button::Ok});
    // Three refusals of 40000, for Tab, Enter and Speichern, and then one of -5. A value checked
    // twice on one action would show up here as an extra entry.
    EXPECT_EQ(presenter.messageTexts(),
              (QStringList{zuGross, zuGross, zuGross,
                           "Der Wert -5 liegt außerhalb des erlaubten Bereichs von 0 bis 32767."}));
    EXPECT_EQ(zahl("SELECT Anzahl FROM AUPlaketten WHERE Typ = 'PL' AND Art = 'ZU'"), 4000);
    // One row in all: none of the refused attempts left a booking behind.
    EXPECT_EQ(zeilen(), 1);
}

// The question about an old date comes as soon as the date field is left, not only on saving.
// Answering Nein leads back to the field with the typed date unchanged.
TEST_F(BuchungsdialogTest, SiegeljahrFragtSchonBeimVerlassenDesDatums)
{
    oeffnen();
    buchen(
        "But_AlleAbgaenge", "But_AbgangSiegel",
        [](TFo_Buchungsdialog& d) {
            tippen(d.E_Datum, tageZurueck(214));
            // Moving the focus on is what triggers the check; nothing has been saved at this
            // point.
            d.CB_Grund->setFocus();

            // Lets pending events run first, so that the focus is checked in its settled state.
            QCoreApplication::processEvents();
            EXPECT_EQ(d.E_Datum->text(), tageZurueck(214)) << "kept to be put right";
            EXPECT_EQ(QApplication::focusWidget(), d.E_Datum);
            klick(d.But_Abbrechen); // asks nothing again on the way out
        },
        {ui::Button::Nein});
    EXPECT_EQ(presenter.messages().last().text,
              "Das Datum liegt mehr als 6 Monate in der Vergangenheit.\r\nSind Sie sicher?");
}

TEST_F(BuchungsdialogTest, ZugangNachNummern)
{
    // With numbers managed, the same menu entry opens the _B variant, where a list of numbers
    // decides the count. The first test runs without this and gets _A, with a count to type in.
    Einstellungen().KfzSiegelNummernVerwalten = true;
    TFo_Pruefplaketten* maske = oeffnen();
    buchen(
        "But_AlleZugaenge", "But_ZugangRegionalSiegel",
        [](TFo_Buchungsdialog& d) {
            EXPECT_EQ(d.objectName(), "TFo_Zugang_Regionale_Dokumentenklebesiegel_B");
            EXPECT_EQ(d.windowTitle(), "Zugang Kfz-Klebesiegel");
            Nummerneingabefeld* n = d.Panel_Nummerneingabe;
            // The count is taken from the number list and cannot be typed, so the two cannot drift
            // apart.
            EXPECT_FALSE(d.E_Anzahl->isEnabled());
            EXPECT_FALSE(d.But_Speichern->isEnabled());
            EXPECT_EQ(n->LabelInfo->text(), "Info: 0 Kfz-Klebesiegel-Nummern in Liste");
            EXPECT_FALSE(n->Bt_Hinzufuegen->isEnabled());

            tippen(n->E_Hersteller, "a");
            EXPECT_EQ(n->E_Hersteller->text(), "A");
            tippen(n->E_von, "10");
            n->E_Bis->setFocus(); // leaving "von" with "bis" empty
            EXPECT_EQ(n->E_Bis->text(), "10");
            tippen(n->E_Bis, "20");
            klick(n->Bt_Hinzufuegen);
            // Both ends belong to the range: 10 to 20 makes 11 numbers. After adding, `von` goes
            // back to 0, and a number is listed as the maker's letter followed by six digits.
            EXPECT_EQ(n->LabelInfo->text(), "Info: 11 Kfz-Klebesiegel-Nummern in Liste");
            EXPECT_EQ(d.E_Anzahl->text(), "11");
            EXPECT_EQ(n->E_von->text(), "0");
            EXPECT_EQ(texte(n->Grid_Nummern).first(), "A000010");

            tippen(n->E_von, "15"); // listed already
            tippen(n->E_Bis, "25");
            // 15 to 25 overlaps the listed 10 to 20. The whole range is turned down, not just the
            // duplicates: adding the new 21 to 25 would have raised the count to 16, but it is
            // still 11 below.
            klick(n->Bt_Hinzufuegen);
            tippen(n->E_Hersteller, "B"); // more than 1000 numbers: asked, answered Nein
            // 1 to 1001 is 1001 numbers, the smallest range above the limit. The other letter
            // keeps it clear of the listed A numbers, so only the question about the amount can
            // come up.
            tippen(n->E_von, "1");
            tippen(n->E_Bis, "1001");
            klick(n->Bt_Hinzufuegen);
            EXPECT_EQ(d.E_Anzahl->text(), "11");

            // Row 0 is A000010, so 11 to 20 remain. The query after the booking looks for just
            // these ten.
            markieren(n->Grid_Nummern, {0});
            klick(n->Bt_NummerLoeschen);
            EXPECT_EQ(d.E_Anzahl->text(), "10");
            tippen(d.E_Datum, Heute);
            klick(d.But_Speichern);
        },
        {ui::Button::Ok, ui::Button::Nein});
    const QList<ui::Message>& boxen = presenter.messages();
    ASSERT_EQ(boxen.size(), 2);
    EXPECT_EQ(boxen[0].text, "Es sind schon Nummern aus dem gewählten Bereich vorhanden");
    EXPECT_EQ(boxen[1].text, "Sie möchten mehr als 1000 Nummern einfügen.\r\nSind Sie sicher?");
    EXPECT_EQ(zahl("SELECT Anzahl FROM AUPlaketten WHERE Typ = 'RS' AND Art = 'ZU'"), 10);
    // The newest booking has the highest ID, so this checks that the ten numbers were stored and
    // tied to the receipt just made.
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM AUSiegelNummern WHERE hersteller = 'A' AND nummer BETWEEN 11 AND 20 "
                   "AND id_auplaketten_zugang = (SELECT MAX(ID) FROM AUPlaketten)"),
              10);
    EXPECT_EQ(maske->La_KfzSiegel->text(), "10");
}

// A range added by Enter on "Hinzufügen" hands the focus back to the range fields: the next Enter deletes no number.
TEST_F(BuchungsdialogTest, NachDemHinzufuegenPerEnterBleibtDerFokusBeiDenNummern)
{
    Einstellungen().KfzSiegelNummernVerwalten = true;
    oeffnen();
    buchen(
        "But_AlleZugaenge", "But_ZugangRegionalSiegel",
        [](TFo_Buchungsdialog& d) {
            Nummerneingabefeld* n = d.Panel_Nummerneingabe;
            // Sends the key to whichever widget holds the focus, not to a named one, so the test
            // follows the real tab order and a misplaced focus has its real effect.
            const auto taste = [](Qt::Key key) {
                QTest::keyClick(QApplication::focusWidget(), key);
                QCoreApplication::processEvents();
            };
            tippen(n->E_von, "-5"); // a seal number is never turned into another
            EXPECT_EQ(n->E_von->text(), "-5");
            taste(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), n->E_von);
            EXPECT_EQ(n->E_von->selectedText(), "-5") << "ready to be typed over";
            // Typed straight over the refused value, as the focus is already in the field. The 1
            // becomes the start of the range added below.
            QTest::keyClick(n->E_von, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(n->E_von, "1");

            tippen(n->E_Hersteller, "A");
            // Two Tabs are needed to get from the maker to `von`, as there is one more stop
            // between them.
            taste(Qt::Key_Tab);
            taste(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), n->E_von);
            taste(Qt::Key_Tab);
            // Leaving `von` fills an empty `bis` with the same number, as the test above shows, so
            // the contents are selected first to have 50 replace them and not be added to them.
            QTest::keyClick(n->E_Bis, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(n->E_Bis, "50");
            taste(Qt::Key_Tab);
            // Stops here if the focus is elsewhere, because the Enter that follows is meant for
            // this button and would otherwise set off something different.
            ASSERT_EQ(QApplication::focusWidget(), n->Bt_Hinzufuegen);
            taste(Qt::Key_Return);
            EXPECT_EQ(n->LabelInfo->text(), "Info: 50 Kfz-Klebesiegel-Nummern in Liste");
            EXPECT_EQ(QApplication::focusWidget(), n->E_von) << "the focus is back at the range";
            EXPECT_EQ(n->E_von->selectedText(), "0") << "ready for the next range";

            taste(Qt::Key_Return); // "Speichern", the dialog's default, still lacks the date
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(n->LabelInfo->text(), "Info: 50 Kfz-Klebesiegel-Nummern in Liste") << "no number deleted";
            klick(d.But_Abbrechen);
        },
        {ui::Button::Ok, ui::Button::Ok});
    // The first message comes from leaving `von` with -5, the second from the Enter that reached
    // Speichern without a date. Nothing else may have asked.
    EXPECT_EQ(presenter.messageTexts(),
              (QStringList{"Der Wert -5 liegt außerhalb des erlaubten Bereichs von 0 bis 2147483647.",
                           "Bitte geben Sie ein Kaufdatum für die\r\nzugegangenen Kfz-Klebesiegel ein."}));
}

TEST_F(BuchungsdialogTest, SonderabgangGewaehlterNummernMitKnopfUndZiehen)
{
    Einstellungen().KfzSiegelNummernVerwalten = true;
    QList<int> ids;
    // ids[i] belongs to number i + 1, so ids[2] is A000003 and ids[4] is A000005, the two looked
    // up after the booking.
    for (int nummer = 1; nummer <= 5; ++nummer)
        ids << siegelNummer("A", nummer);
    oeffnen();
    QStringList gewaehlt;
    buchen("But_AlleAbgaenge", "But_AbgangRegionalSiegel", [&](TFo_Buchungsdialog& d) {
        EXPECT_EQ(d.objectName(), "TFo_Abgang_Regionale_Dokumentenklebesiegel_B");
        Nummernauswahlfeld* n = d.Panel_Nummernauswahl;
        EXPECT_EQ(texte(n->Grid_Angeboten), (QStringList{"A000001", "A000002", "A000003", "A000004", "A000005"}));
        EXPECT_FALSE(d.But_Speichern->isEnabled());
        EXPECT_FALSE(n->But_Undelete->isEnabled());

        // Rows 0 and 2 are A000001 and A000003. But_Delete only moves them to the chosen list; no
        // number is marked as removed before the dialog is saved.
        markieren(n->Grid_Angeboten, {0, 2});
        klick(n->But_Delete);
        EXPECT_EQ(texte(n->Grid_Gewaehlt), (QStringList{"A000001", "A000003"}));
        EXPECT_EQ(d.E_Anzahl->text(), "2");
        markieren(n->Grid_Gewaehlt, {0});
        ablegen(n->Grid_Gewaehlt, n->Grid_Angeboten);
        EXPECT_EQ(texte(n->Grid_Gewaehlt), QStringList{"A000003"});
        // With A000001 back in its sorted place and A000003 still chosen, the offered list reads
        // 1, 2, 4, 5, so row 3 is A000005.
        markieren(n->Grid_Angeboten, {3});
        ablegen(n->Grid_Angeboten, n->Grid_Gewaehlt);
        ablegen(n->Grid_Angeboten, n->Grid_Angeboten); // a drop on its own list moves nothing
        gewaehlt = texte(n->Grid_Gewaehlt);
        EXPECT_EQ(gewaehlt, (QStringList{"A000003", "A000005"}));
        EXPECT_EQ(d.E_Anzahl->text(), "2");
        // The 0 has no effect on the booking: the count follows the chosen list, and -2 is stored
        // below.
        ausfuellen(d, 0, Heute, "Verlust");
        klick(d.But_Speichern);
    });
    EXPECT_EQ(zahl("SELECT Anzahl FROM AUPlaketten WHERE Typ = 'RS' AND Art = 'SA'"), -2);
    EXPECT_EQ(zahl(QString("SELECT COUNT(*) FROM AUSiegelNummern WHERE id_auplaketten_abgang = "
                           "(SELECT MAX(ID) FROM AUPlaketten) AND id IN (%1, %2)")
                       .arg(ids[2])
                       .arg(ids[4])),
              2);
    // A number still in stock may hold NULL or 0 here, so both are treated as not removed. A total
    // of 2 shows that no other number was marked along the way.
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM AUSiegelNummern WHERE IFNULL(id_auplaketten_abgang, 0) <> 0"), 2);

    // Opening the dialog again reads the stored state: the two removed numbers are no longer
    // offered, the one dragged back is.
    buchen("But_AlleAbgaenge", "But_AbgangRegionalSiegel", [](TFo_Buchungsdialog& d) {
        EXPECT_EQ(texte(d.Panel_Nummernauswahl->Grid_Angeboten), (QStringList{"A000001", "A000002", "A000004"}));
        klick(d.But_Abbrechen);
    });
}

TEST_F(BuchungsdialogTest, FeinstaubplakettenMitEingedrucktenSiegeln)
{
    Einstellungen().KfzSiegelNummernVerwalten = true;
    // Three numbers are coupled to F4, the green badges, and one to F3, the yellow ones, so each
    // colour has its own set to offer.
    for (int nummer = 1; nummer <= 3; ++nummer)
        siegelNummer("A", nummer, "F4");
    siegelNummer("A", 9, "F3");
    oeffnen();
    buchen("But_AlleAbgaenge", "But_AbgangFeinstaubplaketten", [](TFo_Buchungsdialog& d) {
        Nummernauswahlfeld* n = d.Panel_Nummernauswahl;
        EXPECT_FALSE(n->isVisible());
        // Remembered to show that the dialog grows with the number panel and returns to exactly
        // this width when the panel is hidden again.
        const int schmal = d.width();
        klick(d.CK_Eingedruckt);
        EXPECT_TRUE(n->isVisible());
        EXPECT_GT(d.width(), schmal);
        EXPECT_TRUE(texte(n->Grid_Angeboten).isEmpty()); // no colour yet
        d.CB_Farbe->setCurrentText("grün");
        EXPECT_EQ(texte(n->Grid_Angeboten).size(), 3);
        markieren(n->Grid_Angeboten, {0, 1, 2});
        klick(n->But_Delete);
        EXPECT_EQ(d.E_Anzahl->text(), "3");
        EXPECT_TRUE(d.But_Speichern->isEnabled());
        // Changing the colour empties the choice, because the chosen green numbers do not belong
        // to yellow badges. The count drops to 0 and Speichern is disabled again.
        d.CB_Farbe->setCurrentText("gelb");
        EXPECT_EQ(d.E_Anzahl->text(), "0");
        EXPECT_TRUE(texte(n->Grid_Gewaehlt).isEmpty());
        EXPECT_EQ(texte(n->Grid_Angeboten), QStringList{"A000009"});
        EXPECT_FALSE(d.But_Speichern->isEnabled());
        klick(d.CK_Eingedruckt);
        EXPECT_FALSE(n->isVisible());
        EXPECT_EQ(d.width(), schmal);
        klick(d.But_Abbrechen);
    });

    // The receiving side with numbers managed: ticking the box now hands the count over to the
    // number list, whereas in the first test it left the count field in use.
    buchen("But_AlleZugaenge", "ButZugangFeinstaubplaketten", [](TFo_Buchungsdialog& d) {
        Nummerneingabefeld* n = d.Panel_Nummerneingabe;
        d.CB_Farbe->setCurrentText("gelb");
        klick(d.CK_Eingedruckt);
        EXPECT_FALSE(d.E_Anzahl->isEnabled());
        EXPECT_FALSE(d.But_Speichern->isEnabled());
        tippen(n->E_Hersteller, "B");
        tippen(n->E_von, "1");
        tippen(n->E_Bis, "3");
        klick(n->Bt_Hinzufuegen);
        ausfuellen(d, 0, Heute);
        klick(d.But_Speichern);
    });
    // One receipt of 1 to 3 must give two rows of 3 each, the F3 badges and the RS seals coupled
    // to them.
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM AUPlaketten WHERE (Typ = 'F3' AND Anzahl = 3) OR "
                   "(Typ = 'RS' AND Koppeltyp = 'F3' AND Anzahl = 3)"),
              2);
    // The numbers are tied to the F3 row, not to the RS row written with it. The subquery relies
    // on there being a single F3 booking, which holds because the first dialog was cancelled.
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM AUSiegelNummern WHERE hersteller = 'B' AND koppeltyp = 'F3' AND "
                   "id_auplaketten_zugang = (SELECT ID FROM AUPlaketten WHERE Typ = 'F3')"),
              3);
}

TEST_F(BuchungsdialogTest, MenueFolgtDenEinstellungen)
{
    // A reference to the shared settings, changed before oeffnen so that the menu is built from
    // them. Nachweis-Siegel are not among the three switched off, so their two entries must stay
    // enabled.
    GemeinsameEinstellungen& e = Einstellungen();
    e.PruefplakettenVerwalten = false;
    e.KfzSiegelVerwalten = false;
    e.FeinstaubplakettenVerwalten = false;
    oeffnen();
    for (const char* gesperrt : {"But_Zugang", "But_Abgang", "But_ZugangRegionalSiegel", "But_AbgangRegionalSiegel",
                                 "ButZugangFeinstaubplaketten", "But_AbgangFeinstaubplaketten"})
        EXPECT_FALSE(knopf(gesperrt)->isEnabled()) << gesperrt;
    EXPECT_TRUE(knopf("But_ZugangSiegel")->isEnabled());
    EXPECT_TRUE(knopf("But_AbgangSiegel")->isEnabled());
    menueWaehlen("But_AlleZugaenge", "But_Zugang"); // disabled: no dialog
    // No dialog was opened earlier in this test, so an empty list proves that choosing the
    // disabled entry did nothing.
    EXPECT_TRUE(presenter.dialogs().isEmpty());
}

} // namespace
