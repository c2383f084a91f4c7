/*
 * Runs the entry and the selection of seal numbers against a test database. SiegelNummernEingabe
 * collects ranges in a list, asking or warning through a callback, and hands its entries to a
 * booking that PlakettenJournal stores. SiegelNummernAuswahl goes the other way: it offers stored
 * numbers that are still free and moves them between an offered and a chosen list. Antworten
 * stands in for the user in these dialogues, so the tests can check which messages appeared as
 * well as what was listed.
 */
#include "records/core/PlakettenJournal.h"
#include "records/core/SiegelNummernListe.h"

#include "platform/db/Table.h"

#include "StockTestUmgebung.h"

namespace {

using Art = Pruefmeldung::Art;

// Answers questions from a list and records every message.
struct Antworten
{
    // Used up from the front, one per question. Once it is empty, further questions are answered
    // with no.
    QList<bool> ja;
    QList<Pruefmeldung> gezeigt;

    // The returned callback refers to this object, which must therefore outlive every call that
    // uses it.
    PruefmeldungZeigen zeigen()
    {
        return [this](const Pruefmeldung& m) {
            gezeigt.append(m);
            // The order of the conditions matters: errors and warnings stop at the first one and
            // take no answer from the list.
            return m.art == Art::Frage && !ja.isEmpty() && ja.takeFirst();
        };
    }
};

// Reads the display texts in the list's current order and leaves its cursor behind the last row.
QStringList anzeigen(db::Table& liste)
{
    QStringList texte;
    for (liste.First(); !liste.Eof(); liste.Next())
        texte << liste.FieldByName("Anzeige").AsString();
    return texte;
}

using Nummernlisten = StockDaten;

} // namespace

// A range is refused as a whole when even one of its numbers is already listed for the same maker,
// or already stored and not yet issued.
TEST_F(Nummernlisten, BereicheUndUeberschneidungen)
{
    Buchung zugang{"ZU", "RS", 0, QDate(2026, 2, 3)};
    {
        SiegelNummernEingabe eingabe(m_db, NummernReihenfolge::MinZuMax, 6);
        EXPECT_FALSE(eingabe.vorhanden());
        Antworten a;
        ASSERT_TRUE(eingabe.hinzufuegen("A", {10, 20}, a.zeigen()));
        EXPECT_EQ(eingabe.anzahl(), 11);
        // Only number 20 overlaps, but 21 to 30 are not added either. The total of 23 further down
        // confirms this: 11 for A, 11 for A-B and one for A 100.
        EXPECT_FALSE(eingabe.hinzufuegen("a", {20, 30}, a.zeigen())); // listed already (maker compared without case)
        EXPECT_TRUE(eingabe.hinzufuegen("A-B", {10, 20}, a.zeigen()));
        EXPECT_TRUE(eingabe.hinzufuegen("A", {100, 100}, a.zeigen()));
        EXPECT_EQ(a.gezeigt, (QList<Pruefmeldung>{{Art::Fehler, TextNummernVorhanden, false}}));
        EXPECT_EQ(eingabe.anzahl(), 23);
        // In text order "A-B000010" comes before "A000010", because the dash sorts before the
        // digits.
        EXPECT_EQ(anzeigen(eingabe.liste()).first(), "A-B000010");
        // The booking's count was left at 0 above and has to match the number of entries handed
        // over with it.
        zugang.anzahl = eingabe.anzahl();
        zugang.neueNummern = eingabe.eintraege();
    }

    // Stored numbers are refused until they are special-issued.
    ASSERT_TRUE(PlakettenJournal(m_db).buchen(zugang));
    SiegelNummernEingabe neu(m_db, NummernReihenfolge::MinZuMax, 6);
    Antworten b;
    // 15 to 25 meets the stored numbers 10 to 20 of maker A. The same range is free for maker B in
    // the next line.
    EXPECT_FALSE(neu.hinzufuegen("A", {15, 25}, b.zeigen()));
    EXPECT_TRUE(neu.hinzufuegen("B", {15, 25}, b.zeigen()));
    m_db.ExecuteDirect("UPDATE AUSiegelNummern SET id_auplaketten_abgang = 9 WHERE hersteller = 'A'");
    EXPECT_TRUE(neu.hinzufuegen("A", {15, 25}, b.zeigen()));
    // Only the first attempt was refused; the two later ones went through without a message.
    EXPECT_EQ(b.gezeigt.size(), 1);
}

// Ranges of more than 1000 numbers need a yes, and those beyond the limits are turned down with a
// warning and no question.
TEST_F(Nummernlisten, GrosseBereiche)
{
    SiegelNummernEingabe eingabe(m_db, NummernReihenfolge::MinZuMax, 6);
    const Pruefmeldung frage{Art::Frage, TextMehrAls1000, true};
    const struct {
        Nummernbereich bereich;
        QList<bool> ja;
        // Besides the result, each case names the kind of message expected, or none at all.
        bool hinzugefuegt;
        std::optional<Art> meldung;
    } faelle[] = {
        {{1, 1000}, {}, true, std::nullopt},
        {{2001, 3001}, {false}, false, Art::Frage},
        {{2001, 3001}, {true}, true, Art::Frage},
        {{10001, 110001}, {}, false, Art::Warnung},
        {{2147483000, 2147483648}, {}, false, Art::Warnung},
    };
    for (const auto& f : faelle) {
        Antworten a{f.ja, {}};
        EXPECT_EQ(eingabe.hinzufuegen("Z", f.bereich, a.zeigen()), f.hinzugefuegt) << f.bereich.von;
        // Must stop the test on a mismatch, since first() below may not be called on an empty
        // list.
        ASSERT_EQ(a.gezeigt.size(), f.meldung ? 1 : 0) << f.bereich.von;
        if (f.meldung) {
            EXPECT_EQ(a.gezeigt.first().art, *f.meldung);
        }
    }
    // The first range brought 1000 numbers and the confirmed one 1001; the refused ranges added
    // nothing.
    EXPECT_EQ(eingabe.anzahl(), 2001);

    Antworten grenze{{true}, {}};
    // The largest range still allowed. The limit applies to a single range, not to the list, which
    // already holds 2001 numbers.
    EXPECT_TRUE(eingabe.hinzufuegen("Y", {1, 100000}, grenze.zeigen()));
    EXPECT_EQ(eingabe.anzahl(), 102001);
}

// Covers deleting from the list, and then how the info text, the count and the release of saving
// follow from the list's state.
TEST_F(Nummernlisten, LoeschenUndStand)
{
    SiegelNummernEingabe eingabe(m_db, NummernReihenfolge::MaxZuMin, 6);
    Antworten a;
    ASSERT_TRUE(eingabe.hinzufuegen("A", {9, 12}, a.zeigen()));
    EXPECT_EQ(anzeigen(eingabe.liste()), (QStringList{"A000012", "A000011", "A000010", "A000009"}));

    eingabe.liste().First(); // A000012
    // With no marked IDs the current row is deleted, so the cursor has to be placed first.
    eingabe.loeschen({});
    EXPECT_EQ(anzeigen(eingabe.liste()), (QStringList{"A000011", "A000010", "A000009"}));
    // The IDs are gathered before anything is deleted, so the walk does not run over a list that
    // is changing.
    QList<int> markiert;
    for (eingabe.liste().First(); !eingabe.liste().Eof(); eingabe.liste().Next()) {
        if (eingabe.liste().FieldByName("Nummer").AsInteger() != 10)
            markiert << eingabe.liste().FieldByName("ID").AsInteger();
    }
    eingabe.loeschen(markiert);
    EXPECT_EQ(anzeigen(eingabe.liste()), QStringList{"A000010"});

    // If the list counts, the count is its number of rows, with none meaning 0, and the given
    // count is ignored: 0 rows and 5 give 0. Otherwise the given count stays, as with 4 rows and
    // 7. The info text shows the rows in both cases, and saving is free only for a count above 0.
    const struct {
        std::optional<int> zeilen;
        bool listeZaehlt;
        std::optional<int> anzahl;
        NummernlisteStand erwartet;
    } faelle[] = {
        {std::nullopt, true, 0, {"Info: 0 Kfz-Klebesiegel-Nummern in Liste", 0, false}},
        {3, true, 0, {"Info: 3 Kfz-Klebesiegel-Nummern in Liste", 3, true}},
        {0, true, 5, {"Info: 0 Kfz-Klebesiegel-Nummern in Liste", 0, false}},
        {std::nullopt, false, 7, {"Info: 0 Kfz-Klebesiegel-Nummern in Liste", 7, true}},
        {4, false, 7, {"Info: 4 Kfz-Klebesiegel-Nummern in Liste", 7, true}},
    };
    for (const auto& f : faelle) {
        const NummernlisteStand stand = NummernlisteAktualisieren(f.zeilen, f.listeZaehlt, f.anzahl);
        EXPECT_EQ(stand.info, f.erwartet.info);
        EXPECT_EQ(stand.anzahl, f.erwartet.anzahl);
        EXPECT_EQ(stand.speichernFrei, f.erwartet.speichernFrei);
    }
}

// Only numbers that are neither issued nor used are offered, and only those of the chosen colour.
TEST_F(Nummernlisten, AuswahlDerFreienNummern)
{
    siegelNummer("A", 9);
    const int a10 = siegelNummer("A", 10);
    siegelNummer("A", 11, {}, 3);                      // special-issued
    siegelNummer("A", 12, {}, std::nullopt, 5, "AU");  // used
    const int gruen = siegelNummer("B", 1234567, "F4");
    siegelNummer("B", 2, "F3");

    SiegelNummernAuswahl auswahl(m_db, NummernReihenfolge::MaxZuMin, 6);
    // With no colour given, the numbers stored without one are offered; the F3 and F4 numbers of
    // maker B stay out.
    auswahl.FreieNummernLaden({});
    EXPECT_EQ(anzeigen(auswahl.angeboten()), (QStringList{"A000010", "A000009"}));
    EXPECT_EQ(auswahl.gewaehlt().RecordCount(), 0);

    EXPECT_EQ(auswahl.NummernVerschieben(auswahl.angeboten(), auswahl.gewaehlt(), {a10}), 1);
    EXPECT_EQ(anzeigen(auswahl.angeboten()), QStringList{"A000009"});
    EXPECT_EQ(auswahl.gewaehlteIds(), QList<int>{a10});
    // The result is the size of the chosen list in both directions: 0 here, although two numbers
    // are now on offer again. The number moved back also returns to its place in the descending
    // order.
    EXPECT_EQ(auswahl.NummernVerschieben(auswahl.gewaehlt(), auswahl.angeboten(), {a10}), 0);
    EXPECT_EQ(anzeigen(auswahl.angeboten()), (QStringList{"A000010", "A000009"}));

    auswahl.FreieNummernLaden("F4");
    EXPECT_EQ(anzeigen(auswahl.angeboten()), QStringList{"B1234567"});
    EXPECT_EQ(auswahl.NummernVerschieben(auswahl.angeboten(), auswahl.gewaehlt(), {gruen}), 1);
    auswahl.FreieNummernLaden("F4"); // colour chosen again: the chosen list starts empty
    EXPECT_TRUE(auswahl.gewaehlteIds().isEmpty());
    auswahl.leeren();
    EXPECT_FALSE(auswahl.vorhanden());
}
