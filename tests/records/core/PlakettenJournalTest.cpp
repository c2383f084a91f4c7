/*
 * Checks how bookings change the journal table AUPlaketten and the seal numbers in AUSiegelNummern
 * together. buchen writes intakes and special issues, verbrauchBuchen and siegelNummerVerwenden
 * record a use, and verbrauchAufheben takes a use back by record ID and kind. A booking is all or
 * nothing: when it is refused, neither its rows nor its numbers stay. Number conflicts come back
 * as a failed result, with a text for the user where one is checked, while a count that does not
 * fit the field throws db::Error. The helpers turn stored rows into text so that whole states can
 * be compared.
 */
#include "records/core/PlakettenBestand.h"
#include "records/core/PlakettenJournal.h"

#include "platform/db/Error.h"

#include "StockTestUmgebung.h"

namespace {

class Journaltest : public StockDaten
{
protected:
    // The stored journal rows as text, in ID order.
    QStringList zeilen()
    {
        db::Query q(m_db, "SELECT Typ, Art, Anzahl, PlakettenJahr, AUPruefungID, ArtSonderabgang, Erlaeuterung, "
                          "Koppeltyp, Koppelverweis, Datum FROM AUPlaketten ORDER BY ID");
        q.Open();
        QStringList liste;
        for (; !q.Eof(); q.Next()) {
            // NULL becomes "-", which keeps it apart from an empty text.
            QStringList felder;
            for (int i = 0; i < q.FieldCount(); ++i)
                felder << (q.Fields(i).IsNull() ? QStringLiteral("-") : q.Fields(i).Value().toString());
            liste << felder.join('|');
        }
        return liste;
    }

    // Shows special-issue row, using record and kind of one number. A missing ID reads as 0, so
    // "0|0|ZU" is taken in and free, and "0|7|FS" is used by record 7. The ID has to exist,
    // because the row is read straight away.
    QString nummernZustand(int id)
    {
        db::Query q(m_db, "SELECT id_auplaketten_abgang, id_abgang, Art FROM AUSiegelNummern WHERE id = :id");
        q.ParamByName("id").SetValue(id);
        q.Open();
        return QStringLiteral("%1|%2|%3")
            .arg(q.Fields(0).AsInteger())
            .arg(q.Fields(1).AsInteger())
            .arg(q.Fields(2).IsNull() ? QStringLiteral("-") : q.Fields(2).AsString());
    }

    PlakettenJournal m_journal{m_db};
};

} // namespace

TEST_F(Journaltest, DialogbuchungenMitGekoppelterZeile)
{
    // Counts are entered as positive numbers and a special issue is stored negative: 5 becomes -5.
    // With the last member set to true a second row of type RS follows, with the same count, date
    // and reason, which names the sticker type and the ID of the first row.
    const struct {
        const char* fall;
        Buchung buchung;
        QStringList erwartet;
    } faelle[] = {
        {"Sonderabgang Nachweis-Siegel",
         {"SA", "NS", 5, QDate(2026, 2, 3), 2012, QStringLiteral("Verlust"), QStringLiteral("O'Neill's \"Kasten\"")},
         {"NS|SA|-5|2012|-|Verlust|O'Neill's \"Kasten\"|-|-|2026-02-03"}},
        {"Zugang Feinstaub grün mit eingedruckten Siegeln",
         {"ZU", "F4", 10, QDate(2026, 2, 3), std::nullopt, QStringLiteral("Kauf"), std::nullopt, true},
         {"F4|ZU|10|-|-|Kauf|-|-|-|2026-02-03", "RS|ZU|10|-|-|Kauf|-|F4|1|2026-02-03"}},
        {"Sonderabgang Feinstaub gelb mit eingedruckten Siegeln",
         {"SA", "F3", 2, QDate(2026, 2, 3), std::nullopt, QStringLiteral("Ersatz"), QStringLiteral("HH-X 1"), true},
         {"F3|SA|-2|-|-|Ersatz|HH-X 1|-|-|2026-02-03", "RS|SA|-2|-|-|Ersatz|HH-X 1|F3|1|2026-02-03"}},
    };
    for (const auto& f : faelle) {
        m_db.ExecuteDirect("DELETE FROM AUPlaketten");
        // Restarts the IDs at 1 for each case; the expected coupling "F4|1" relies on that.
        m_db.ExecuteDirect("DELETE FROM sqlite_sequence WHERE name = 'AUPlaketten'");
        const Buchungsergebnis ergebnis = m_journal.buchen(f.buchung);
        ASSERT_TRUE(ergebnis) << f.fall;
        EXPECT_EQ(zeilen(), f.erwartet) << f.fall;
    }
}

TEST_F(Journaltest, AnzahlAusserhalbDesFeldesSpeichertNichts)
{
    // The largest count that can be stored is 32767, so 32768 is the first one refused.
    for (const int anzahl : {32768, 100000}) {
        Buchung b{"SA", "NS", anzahl, QDate(2026, 2, 3), 2026, QStringLiteral("Verlust")};
        EXPECT_THROW(m_journal.buchen(b), db::Error) << anzahl;
    }
    Buchung mitNummern{"ZU", "RS", 40000, QDate(2026, 2, 3)};
    // The list is as long as the count and its numbers are valid, which leaves the count as the
    // only reason to refuse. No number may stay behind either.
    for (int n = 1; n <= 40000; ++n)
        mitNummern.neueNummern.append({"A", QString(), n});
    EXPECT_THROW(m_journal.buchen(mitNummern), db::Error);
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM AUPlaketten"), 0);
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM AUSiegelNummern"), 0);

    // The limit itself is accepted in both directions, and the two bookings cancel out to 0.
    EXPECT_TRUE(m_journal.buchen({"ZU", "PL", 32767, QDate(2026, 2, 3), 2011}));
    EXPECT_TRUE(m_journal.buchen({"SA", "PL", 32767, QDate(2026, 2, 3), 2011, QStringLiteral("Verlust")}));
    EXPECT_EQ(PlakettenBestand(m_db, "PL"), 0);
}

TEST_F(Journaltest, VerbrauchUndAufheben)
{
    zeile({"NS", "ZU", 10, 2026});
    const int pruefung = 7;
    const int feinstaub = 7; // an issue with the same ID as the inspection
    m_journal.verbrauchBuchen({"NS", "AU", pruefung, QDate(2026, 3, 1), 2026});
    m_journal.verbrauchBuchen({"RS", "AU", pruefung, QDate(2026, 3, 1)});
    // The returned row ID links the seal row below to its sticker row, here ID 4.
    const int sticker = m_journal.verbrauchBuchen({"F4", "FS", feinstaub, QDate(2026, 3, 2)});
    m_journal.verbrauchBuchen({"RS", "FS", feinstaub, QDate(2026, 3, 2), std::nullopt, QStringLiteral("F4"), sticker});
    const int frei = siegelNummer("A", 1);
    const int fuerPruefung = siegelNummer("A", 2, {}, std::nullopt, pruefung, "AU");
    const int fuerFeinstaub = siegelNummer("A", 3, "F4", std::nullopt, feinstaub, "FS");

    EXPECT_EQ(PlakettenBestand(m_db, "NS"), 9);
    // mid(1) skips the intake row written at the start.
    EXPECT_EQ(zeilen().mid(1), (QStringList{"NS|AU|-1|2026|7|-|-|-|-|2026-03-01", "RS|AU|-1|-|7|-|-|-|-|2026-03-01",
                                            "F4|FS|-1|-|7|-|-|-|-|2026-03-02", "RS|FS|-1|-|7|-|-|F4|4|2026-03-02"}));

    // ID and kind together select what is taken back. The sticker issue also has ID 7, so with the
    // ID alone its two FS rows and its seal number would be lost here.
    m_journal.verbrauchAufheben(pruefung, "AU");
    EXPECT_EQ(PlakettenBestand(m_db, "NS"), 10);
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM AUPlaketten WHERE Art = 'FS'"), 2);
    // A released number has no kind any more, unlike one never used, which still shows ZU.
    EXPECT_EQ(nummernZustand(fuerPruefung), "0|0|-");
    EXPECT_EQ(nummernZustand(fuerFeinstaub), "0|7|FS");
    EXPECT_EQ(nummernZustand(frei), "0|0|ZU");

    m_journal.verbrauchAufheben(feinstaub, "FS");
    // Only the intake is left.
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM AUPlaketten"), 1);
    EXPECT_EQ(nummernZustand(fuerFeinstaub), "0|0|-");
}

TEST_F(Journaltest, NurFreieNummernWerdenVerwendet)
{
    const int frei = siegelNummer("A", 1, "F3");
    const int ausgebucht = siegelNummer("A", 2, {}, 99);
    const int verwendet = siegelNummer("A", 3, {}, std::nullopt, 5, "AU");

    // Success returns the coupled sticker type of the number. A number is free only while it has
    // neither a special-issue row nor a using record.
    EXPECT_EQ(m_journal.siegelNummerVerwenden(frei, 12, "FS"), "F3");
    EXPECT_EQ(nummernZustand(frei), "0|12|FS");
    EXPECT_EQ(m_journal.siegelNummerVerwenden(frei, 13, "FS"), std::nullopt);
    EXPECT_EQ(m_journal.siegelNummerVerwenden(ausgebucht, 12, "FS"), std::nullopt);
    EXPECT_EQ(m_journal.siegelNummerVerwenden(verwendet, 12, "FS"), std::nullopt);
    // An unknown ID is answered like a number already taken.
    EXPECT_EQ(m_journal.siegelNummerVerwenden(4711, 12, "FS"), std::nullopt);
    EXPECT_EQ(nummernZustand(verwendet), "0|5|AU");

    m_journal.verbrauchAufheben(5, "AU");
    // Free again after the use was taken back. The result is an empty text because no type is
    // coupled, so success must be told by the value being present, not by its content.
    EXPECT_EQ(m_journal.siegelNummerVerwenden(verwendet, 14, "AU"), "");
}

TEST_F(Journaltest, ZugangMitNummern)
{
    Buchung zugang{"ZU", "F2", 2, QDate(2026, 2, 3), std::nullopt, QStringLiteral("Kauf"), std::nullopt, true};
    // The number 10 appears twice but under different makers, so it is no duplicate.
    zugang.neueNummern = {{"A", "A000010", 10}, {"A-B", "A-B000010", 10}};
    const Buchungsergebnis ergebnis = m_journal.buchen(zugang);
    ASSERT_TRUE(ergebnis);
    db::Query q(m_db, "SELECT typ, hersteller, nummer, id_auplaketten_zugang, Art, koppeltyp FROM AUSiegelNummern "
                      "ORDER BY id");
    q.Open();
    QStringList nummern;
    for (; !q.Eof(); q.Next())
        nummern << QStringLiteral("%1|%2|%3|%4|%5|%6")
                       .arg(q.Fields(0).AsString(), q.Fields(1).AsString())
                       .arg(q.Fields(2).AsInteger())
                       .arg(q.Fields(3).AsInteger() == *ergebnis.id)
                       .arg(q.Fields(4).AsString(), q.Fields(5).AsString());
    // The numbers are filed under RS although the booking is for F2, which appears as the coupled
    // type. The 1 in fourth place means that the number points to the row ID returned by the
    // booking.
    EXPECT_EQ(nummern, (QStringList{"RS|A|10|1|ZU|F2", "RS|A-B|10|1|ZU|F2"}));

    // The same numbers again are refused inside the transaction: nothing of the booking stays.
    const int zeilenVorher = zahl("SELECT COUNT(*) FROM AUPlaketten");
    const Buchungsergebnis nochmal = m_journal.buchen(zugang);
    EXPECT_FALSE(nochmal);
    EXPECT_EQ(nochmal.fehler, "Es sind schon Nummern aus dem gewählten Bereich vorhanden");
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM AUPlaketten"), zeilenVorher);
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM AUSiegelNummern"), 2);

    // A list that holds a number twice, or a number outside 1..2147483647, is refused as well.
    Buchung doppelt{"ZU", "RS", 2, QDate(2026, 2, 3)};
    // Neither entry is stored yet, so the duplicate has to be found within the list itself.
    doppelt.neueNummern = {{"C", "C000001", 1}, {"C", "C000001", 1}};
    EXPECT_FALSE(m_journal.buchen(doppelt));
    Buchung null{"ZU", "RS", 1, QDate(2026, 2, 3)};
    null.neueNummern = {{"C", "C000000", 0}};
    EXPECT_FALSE(m_journal.buchen(null));
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM AUPlaketten"), zeilenVorher);

    // Once special-issued, a number may be taken in again.
    m_db.ExecuteDirect("UPDATE AUSiegelNummern SET id_auplaketten_abgang = 99 WHERE hersteller = 'A'");
    Buchung wieder{"ZU", "RS", 1, QDate(2026, 2, 4)};
    // Free to return because the row of maker A now has a special-issue ID; A-B was left as it
    // was.
    wieder.neueNummern = {{"A", "A000010", 10}};
    EXPECT_TRUE(m_journal.buchen(wieder));
}

TEST_F(Journaltest, SonderabgangNurFreierNummern)
{
    const int a = siegelNummer("A", 1);
    const int b = siegelNummer("A", 2);
    const int c = siegelNummer("A", 3);
    Buchung abgang{"SA", "RS", 2, QDate(2026, 2, 3), std::nullopt, QStringLiteral("Verlust")};
    abgang.abgehendeNummern = {a, b};
    const Buchungsergebnis ergebnis = m_journal.buchen(abgang);
    ASSERT_TRUE(ergebnis);
    EXPECT_EQ(zeilen(), QStringList{"RS|SA|-2|-|-|Verlust|-|-|-|2026-02-03"});
    // A special issue enters its row ID in the number and leaves the kind at ZU; the using record
    // stays empty.
    EXPECT_EQ(nummernZustand(a), QStringLiteral("%1|0|ZU").arg(*ergebnis.id));
    EXPECT_EQ(nummernZustand(b), QStringLiteral("%1|0|ZU").arg(*ergebnis.id));
    EXPECT_EQ(nummernZustand(c), "0|0|ZU");

    // c is used by another workstation meanwhile: nothing changes, and the user is told.
    m_db.ExecuteDirect(QStringLiteral("UPDATE AUSiegelNummern SET id_abgang = 5, Art = 'AU' WHERE id = %1").arg(c));
    const int d = siegelNummer("A", 4);
    // d is free and stands before c, so it must come back unchanged when c makes the booking fail.
    abgang.abgehendeNummern = {d, c};
    const Buchungsergebnis spaet = m_journal.buchen(abgang);
    EXPECT_FALSE(spaet);
    EXPECT_EQ(spaet.fehler, TextNummernVergeben);
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM AUPlaketten"), 1);
    EXPECT_EQ(nummernZustand(d), "0|0|ZU");
}

TEST_F(Journaltest, InDerTransaktionDesAufrufers)
{
    // Already special-issued through row 3, which makes the booking below fail.
    const int vergeben = siegelNummer("A", 1, {}, 3);
    {
        db::Transaction aussen(m_db);
        zeile({"NS", "ZU", 10, 2026});
        m_journal.verbrauchBuchen({"NS", "AU", 1, QDate(2026, 3, 1), 2026});
        Buchung abgang{"SA", "RS", 1, QDate(2026, 2, 3), std::nullopt, QStringLiteral("Verlust")};
        abgang.abgehendeNummern = {vergeben};
        EXPECT_FALSE(m_journal.buchen(abgang)); // takes back only its own rows
        // The intake and the use made earlier in the outer transaction survive the refused booking
        // and are committed: 10 - 1 = 9.
        EXPECT_EQ(zahl("SELECT COUNT(*) FROM AUPlaketten"), 2);
        aussen.commit();
    }
    EXPECT_EQ(PlakettenBestand(m_db, "NS"), 9);
    {
        // Leaves the block without a commit, so the use is rolled back and the stock stays at 9
        // instead of falling to 8.
        db::Transaction verworfen(m_db);
        m_journal.verbrauchBuchen({"NS", "AU", 2, QDate(2026, 3, 1), 2026});
    }
    EXPECT_EQ(PlakettenBestand(m_db, "NS"), 9);
}
