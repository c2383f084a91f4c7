/*
 * Checks the look-ups and the record creation behind the inspection sheet against a real database.
 * Each test writes its own rows through the fixture and then asks the functions under test. The
 * look-ups are held to exact matches and to validity dates that include the day itself. The
 * creation test shows that a record and its sticker booking are written together, inside a
 * transaction that belongs to the caller.
 */
#include "records/core/AUPruefungDaten.h"
#include "DatenFixture.h"
#include "records/core/Datensatz.h"

#include "platform/db/Catalogue.h"
#include "platform/db/Table.h"

namespace {
class AUPruefungDatenTest : public DatenFixture
{
};

const QString Otto = QStringLiteral("Otto mit G-Kat");
const QString DieselBis = QStringLiteral("Diesel bis 3,5 t. zul.ges.Gew.");
const QString Krad = QStringLiteral("Kraftrad mit G-Kat");
}

// The key must match in full and in case: with "AB12" stored, neither "ab12" nor "AB1" finds
// anything.
TEST_F(AUPruefungDatenTest, EuroklasseGenauNachSchluessel)
{
    ausfuehren(QStringLiteral("INSERT INTO emissionsklassen (SchluesselNrZu1, Euroklasse) VALUES ('AB12', 5)"));
    EXPECT_EQ(EuroklasseSuchen(datenbank, QStringLiteral("AB12")), 5);
    EXPECT_EQ(EuroklasseSuchen(datenbank, QStringLiteral("ab12")), std::nullopt);
    EXPECT_EQ(EuroklasseSuchen(datenbank, QStringLiteral("AB1")), std::nullopt);
    // The asterisks are part of the stored key. This row comes with the installed data, not from
    // this test.
    EXPECT_EQ(EuroklasseSuchen(datenbank, QStringLiteral("**14")), 1) << "installed keys";
    // The quote is searched for as plain text and matches no key.
    EXPECT_EQ(EuroklasseSuchen(datenbank, QStringLiteral("' OR 1=1 --")), std::nullopt);
}

TEST_F(AUPruefungDatenTest, VerantwortlichePersonenMitGueltigerSchulung)
{
    // A training date equal to the inspection day still counts; one day earlier is expired.
    const QDate gueltig = Heute;
    const QDate abgelaufen = Heute.addDays(-1);
    personAnlegen(QStringLiteral("Zorn"), QStringLiteral("Paul"), true, {{"SchulungNaechsteDatum", gueltig}});
    personAnlegen(QStringLiteral("Abel"), QString(), true, {{"SchulungNaechsteDatum", gueltig.addYears(1)}});
    // Expired for petrol but valid for diesel, so this person may appear in the diesel list only.
    personAnlegen(QStringLiteral("Öztürk"), QStringLiteral("Ali"), true,
                  {{"SchulungNaechsteDatum", abgelaufen}, {"SchulungDieselBis75NaechsteD", gueltig}});
    // The training is valid, but the flag for the responsible person is not set, so this name must
    // be missing from every list.
    personAnlegen(QStringLiteral("Fach"), QStringLiteral("Kraft"), false, {{"SchulungNaechsteDatum", gueltig}});
    personAnlegen(QStringLiteral("Alt"), QStringLiteral("Ute"), true, {{"SchulungNaechsteDatum", abgelaufen}});
    personAnlegen(QStringLiteral("Rad"), QStringLiteral("Eva"), true, {{"SchulungKradNaechsteD", gueltig}});

    // Sorted by name, although Zorn was created first. Without a first name the comma is left out
    // as well.
    EXPECT_EQ(VerantwortlichePersonen(datenbank, Otto, Heute),
              (QStringList{QStringLiteral("Abel"), QStringLiteral("Zorn, Paul")}));
    // Blanks around the vehicle type do not matter; the same two people are found.
    EXPECT_EQ(VerantwortlichePersonen(datenbank, QStringLiteral("  ") + Otto + QStringLiteral(" "), Heute).size(), 2);
    EXPECT_EQ(VerantwortlichePersonen(datenbank, DieselBis, Heute), QStringList{QStringLiteral("Öztürk, Ali")})
        << "a petrol training does not qualify for diesel";
    EXPECT_EQ(VerantwortlichePersonen(datenbank, Krad, Heute), QStringList{QStringLiteral("Rad, Eva")});
    // One day later Zorn's training has run out, while Abel's lasts another year.
    EXPECT_EQ(VerantwortlichePersonen(datenbank, Otto, Heute.addDays(1)), QStringList{QStringLiteral("Abel")});
    EXPECT_TRUE(VerantwortlichePersonen(datenbank, QStringLiteral("Otto ohne Kat/U-Kat"), Heute).isEmpty())
        << "a type without a Codes row qualifies nobody";
}

TEST_F(AUPruefungDatenTest, DoppelterPruefnachweis)
{
    // A quote and a %1 in the number would break a statement put together as text or with
    // QString::arg; bound as a parameter, the value arrives unchanged.
    const QString vin = QStringLiteral("WVW'ZZZ%1");
    const auto anlegen = [&](const QString& v, const QDate& datum, QVariant zugeteilt, QVariant geloescht) {
        ausfuehren(QStringLiteral("INSERT INTO AUPruefung (FahrzeugIdentNr, PruefungDatum, PlaketteZugeteilt, "
                                  "PruefungGeloescht) VALUES (:Vin, :Datum, :Z, :G)"),
                   {{"Vin", v}, {"Datum", datum}, {"Z", zugeteilt}, {"G", geloescht}});
    };
    // The deletion mark is NULL here and false for "ERHALTEN" below. Both count as not deleted;
    // only true takes a record out.
    anlegen(vin, Heute, 1, QVariant());
    anlegen(QStringLiteral("OHNE"), Heute, 0, QVariant());
    anlegen(QStringLiteral("GELOESCHT"), Heute, 1, true);
    anlegen(QStringLiteral("ERHALTEN"), Heute, 1, false);

    EXPECT_TRUE(PruefnachweisMitSiegelVorhanden(datenbank, vin, Heute));
    // Date, case and full length all have to agree: the day before, the number in lower case and
    // its mere beginning find nothing.
    EXPECT_FALSE(PruefnachweisMitSiegelVorhanden(datenbank, vin, Heute.addDays(-1)));
    EXPECT_FALSE(PruefnachweisMitSiegelVorhanden(datenbank, vin.toLower(), Heute));
    EXPECT_FALSE(PruefnachweisMitSiegelVorhanden(datenbank, QStringLiteral("WVW'ZZZ"), Heute));
    EXPECT_FALSE(PruefnachweisMitSiegelVorhanden(datenbank, QStringLiteral("OHNE"), Heute));
    EXPECT_FALSE(PruefnachweisMitSiegelVorhanden(datenbank, QStringLiteral("GELOESCHT"), Heute));
    EXPECT_TRUE(PruefnachweisMitSiegelVorhanden(datenbank, QStringLiteral("ERHALTEN"), Heute));
}

TEST_F(AUPruefungDatenTest, PruefungAnlegenImTransaktionDesAufrufers)
{
    // A source with more fields than AUPruefung has, as the import store.
    db::TableDef def = *db::Catalogue::Tabelle(QStringLiteral("tarveximp"));
    def.name = QStringLiteral("Quelle");
    def.indexes.clear();
    db::Table quelle(datenbank, QStringLiteral("Quelle"), db::Storage::Memory);
    quelle.CreateTable(def);
    quelle.Open();
    quelle.Append();
    // A conspicuous ID that must not be taken over; the new record gets its own.
    quelle.FieldByName(QStringLiteral("ID")).SetValue(77);
    // Lower case on purpose, umlauts included: the stored record is expected in capitals, as
    // "HB-ÄÖ 3".
    quelle.FieldByName(QStringLiteral("FahrzeugKennzeichen")).SetValue(QStringLiteral("hb-äö 3"));
    quelle.FieldByName(QStringLiteral("FahrzeugIdentNr")).SetValue(QStringLiteral("wdb12"));
    quelle.FieldByName(QStringLiteral("SchluesselNrZu3")).SetValue(QStringLiteral("abc"));
    quelle.FieldByName(QStringLiteral("PruefungDatum")).SetValue(Heute);
    // A sticker given out for 2024 is what leads to the booking checked at the end.
    quelle.FieldByName(QStringLiteral("PlaketteZugeteilt")).SetValue(1);
    quelle.FieldByName(QStringLiteral("PlaketteJahr")).SetValue(2024);
    quelle.FieldByName(QStringLiteral("PruefZeit")).SetValue(QTime(9, 30));
    quelle.Post();

    // The callback changes the new row before it is stored, which is how a caller adds values of
    // its own to the copied ones.
    const auto anlegen = [&] {
        return PruefungAnlegen(datenbank, quelle, [](Datensatz& zeile) {
            zeile.setzen(QStringLiteral("Erlaeuterung"), QStringLiteral("angepasst"));
        });
    };
    {
        // Never committed, so the end of the block rolls it back. The counts inside show that both
        // rows had been written by then.
        db::Transaction verworfen(datenbank);
        anlegen();
        EXPECT_EQ(anzahl(QStringLiteral("AUPruefung")), 1);
        EXPECT_EQ(anzahl(QStringLiteral("AUPlaketten")), 1);
    }
    EXPECT_EQ(anzahl(QStringLiteral("AUPruefung")), 0) << "the caller's rollback takes the record back";
    EXPECT_EQ(anzahl(QStringLiteral("AUPlaketten")), 0) << "and its booking";

    db::Transaction transaktion(datenbank);
    const int id = anlegen();
    transaktion.commit();
    EXPECT_NE(id, 77);
    EXPECT_EQ(zeilen(QStringLiteral("SELECT FahrzeugKennzeichen, FahrzeugIdentNr, SchluesselNrZu3, Erlaeuterung "
                                    "FROM AUPruefung WHERE ID = :ID"),
                     {{"ID", id}}),
              (QList<QVariantList>{{QStringLiteral("HB-ÄÖ 3"), QStringLiteral("WDB12"), QStringLiteral("ABC"),
                                    QStringLiteral("angepasst")}}));
    // Read without a condition: the single row shows that the discarded attempt left no booking.
    // It takes one sticker out of stock and points to the new record's ID.
    EXPECT_EQ(zeilen(QStringLiteral("SELECT Typ, Art, Anzahl, Datum, PlakettenJahr, AUPruefungID FROM AUPlaketten")),
              (QList<QVariantList>{{QStringLiteral("NS"), QStringLiteral("AU"), -1, Heute, 2024, id}}));
}
