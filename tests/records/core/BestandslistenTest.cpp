/*
 * Checks the queries behind the stock lists: intakes and special issues, used seals and
 * particulate stickers, free seal numbers, and vehicles with several inspections in one seal year.
 * Each test books rows that belong in the list next to rows that miss it by one property, lets the
 * function under test prepare a query, and reads it out as strings. Comparing the whole list
 * checks filter, columns and order together. One query object serves several calls in turn, so it
 * must be prepared anew before each readout.
 */
#include "records/core/Bestandslisten.h"

#include "Journaldaten.h"
#include "StockTestUmgebung.h"

using namespace journaldaten;

namespace {

// Adds the readout to the shared database fixture, so that a result can be compared as plain text.
class Listentest : public StockDaten
{
protected:
    // The rows of an opened query as "value|value|...", NULL as "-".
    static QStringList zeilen(db::Query& q, const QStringList& felder)
    {
        QStringList liste;
        // Opening belongs to the loop head: the caller hands over a query that is prepared, with
        // its parameters set, but not yet open.
        for (q.Open(); !q.Eof(); q.Next()) {
            QStringList werte;
            for (const QString& feld : felder) {
                const db::Field& f = q.FieldByName(feld);
                // NULL is tested first so that it stays distinct from an empty string, which comes
                // out as nothing between the bars.
                werte << (f.IsNull() ? QStringLiteral("-") : f.AsString());
            }
            liste << werte.join(u'|');
        }
        return liste;
    }
};

} // namespace

TEST_F(Listentest, ZugaengeUndSonderabgaengeEinesJahresOhneVerbrauch)
{
    // The fourth value, the sticker year, selects the row, not the booking date: this one is dated
    // 2010 and the next 2012, yet both belong to 2011.
    const int zu = Buchen(m_db, {"PL", "ZU", 100, 2011, QDate(2010, 12, 1)});
    const int sa = Buchen(m_db, {"PL", "SA", -2, 2011, QDate(2012, 2, 2)});
    // A row without a type is listed with the stickers, and it must not turn up under the seals
    // further down.
    const int ohneTyp = Buchen(m_db, {std::nullopt, "ZU", 5, 2011, QDate(2011, 1, 3)});
    // Use by an inspection is left out although type and year match.
    Buchen(m_db, {"PL", "AU", -1, 2011, QDate(2011, 3, 3), 1});
    // Booked in 2011 but for sticker year 2012, hence not listed.
    Buchen(m_db, {"PL", "ZU", 50, 2012, QDate(2011, 3, 3)});
    const int siegel = Buchen(m_db, {"NS", "ZU", 20, 2011, QDate(2011, 4, 4)});
    Buchen(m_db, {"NS", "AU", -1, 2011, QDate(2011, 4, 5), 1});

    db::Query q(m_db);
    SonderabgaengeAbfrage(q, "PL", 2011);
    // The rows come by date, not in the order of booking: ohneTyp was inserted after sa but stands
    // before it.
    EXPECT_EQ(zeilen(q, {"ID", "Art", "Anzahl", "Datum"}),
              (QStringList{QStringLiteral("%1|ZU|100|01.12.2010").arg(zu), QStringLiteral("%1|ZU|5|03.01.2011").arg(ohneTyp),
                           QStringLiteral("%1|SA|-2|02.02.2012").arg(sa)}));
    SonderabgaengeAbfrage(q, "NS", 2011);
    EXPECT_EQ(zeilen(q, {"ID"}), QStringList{QString::number(siegel)});
    SonderabgaengeAbfrage(q, "NS", 2012);
    EXPECT_EQ(zeilen(q, {"ID"}), QStringList{});
}

TEST_F(Listentest, ZugaengeUndSonderabgaengeAllerJahre)
{
    // These kinds carry no year, so the list takes in bookings from 2020 to 2024 at once.
    Buchen(m_db, {"RS", "ZU", 30, std::nullopt, QDate(2020, 1, 1)});
    Buchen(m_db, {"RS", "SA", -1, std::nullopt, QDate(2024, 1, 1)});
    Buchen(m_db, {"RS", "ZU", 10, std::nullopt, QDate(2022, 1, 1), std::nullopt, QStringLiteral("F4")}); // coupled
    Buchen(m_db, {"RS", "AU", -1, std::nullopt, QDate(2022, 2, 1), 1});
    // Same amount and day as the coupled seals above, but a type of its own: it must appear in the
    // second list and not in the first.
    Buchen(m_db, {"F4", "ZU", 10, std::nullopt, QDate(2022, 1, 1)});
    Buchen(m_db, {"F2", "SA", -3, std::nullopt, QDate(2021, 1, 1)});
    Buchen(m_db, {"F3", "FS", -1, std::nullopt, QDate(2021, 2, 1), 1});

    db::Query q(m_db);
    SonderabgaengeAllerJahreAbfrage(q, {"RS"});
    EXPECT_EQ(zeilen(q, {"Typ", "Art", "Anzahl", "Koppeltyp"}),
              (QStringList{"RS|ZU|30|-", "RS|ZU|10|F4", "RS|SA|-1|-"}));
    // Several types can be asked for in one call. F3 has nothing but a use here and therefore
    // yields no row.
    SonderabgaengeAllerJahreAbfrage(q, {"F2", "F3", "F4"});
    EXPECT_EQ(zeilen(q, {"Typ", "Art", "Anzahl"}), (QStringList{"F2|SA|-3", "F4|ZU|10"}));
}

TEST_F(Listentest, VerklebteKfzSiegelMitFahrzeugUndNummer)
{
    // Both tables count their keys from 1: the record and the issue share the number 1.
    const int pruefung = PruefungAnlegen(m_db, {QDate(2024, 7, 1), "Otto mit G-Kat", 2024, std::nullopt, std::nullopt,
                                               "S-CD 45", "WVW2"});
    const int ausgabe = FeinstaubAnlegen(m_db, "S-AB 123", "WVW1", QDate(2024, 5, 10), 4);
    // The test rests on equal keys. If they differed, a join that ignores the kind of booking
    // would find no wrong partner and pass unnoticed.
    ASSERT_EQ(pruefung, ausgabe);
    Buchen(m_db, {"RS", "FS", -1, std::nullopt, QDate(2024, 5, 10), ausgabe, QStringLiteral("F4")});
    // Attached to the issue by key 1 and kind FS. The inspection also has key 1, so matching by
    // key alone would give it this number too.
    SiegelnummerAnlegen(m_db, "A", 123, ausgabe, "FS", std::nullopt, QStringLiteral("F4"));
    Buchen(m_db, {"RS", "AU", -1, std::nullopt, QDate(2024, 7, 1), pruefung}); // booked by count: no number
    // Same inspection, but booked a year earlier; the booking date decides the year of this list.
    Buchen(m_db, {"RS", "AU", -1, std::nullopt, QDate(2023, 7, 1), pruefung});
    // An intake is no use, and the F4 row below is a use of another type; neither may add a line.
    Buchen(m_db, {"RS", "ZU", 10, std::nullopt, QDate(2024, 1, 1)});
    Buchen(m_db, {"F4", "FS", -1, std::nullopt, QDate(2024, 5, 10), ausgabe});

    db::Query q(m_db);
    VerklebteKfzSiegelAbfrage(q, 2024);
    const QStringList felder{"AUPlakettenArt", "datum",           "typ",           "nummer",      "art",
                             "Hersteller",     "FahrzeugKennzeichen", "FahrzeugIdentNr", "AusgabeDatum"};
    // The inspection brings plate and vehicle number from its own table, while the four columns of
    // the seal number stay NULL, typ included, although the booking itself is an RS row. The July
    // row stands before the one from May.
    EXPECT_EQ(zeilen(q, felder), (QStringList{"AU|01.07.2024|-|-|-|-|S-CD 45|WVW2|2024-07-01",
                                              "FS|10.05.2024|RS|123|FS|A|S-AB 123|WVW1|2024-05-10"}));
    VerklebteKfzSiegelAbfrage(q, 2025);
    EXPECT_EQ(zeilen(q, {"datum"}), QStringList{});
}

TEST_F(Listentest, VerklebteFeinstaubplakettenAuchAufLeererTabelle)
{
    db::Query q(m_db);
    // Runs before anything is inserted, so the query has to cope with empty tables and return no
    // row.
    VerklebteFeinstaubplakettenAbfrage(q, 2024);
    EXPECT_EQ(zeilen(q, {"FeinstaubID"}), QStringList{}) << "no issue at all";

    const int gruen = FeinstaubAnlegen(m_db, "S-AB 123", "WVW1", QDate(2024, 5, 10), 4);
    const int gelb = FeinstaubAnlegen(m_db, "S-XY 9", "WVW9", QDate(2024, 9, 1), 3);
    Buchen(m_db, {"F4", "FS", -1, std::nullopt, QDate(2024, 5, 10), gruen});
    Buchen(m_db, {"F3", "FS", -1, std::nullopt, QDate(2024, 9, 1), gelb});
    // A seal used with the same issue must not list that issue a second time.
    Buchen(m_db, {"RS", "FS", -1, std::nullopt, QDate(2024, 9, 1), gelb});
    Buchen(m_db, {"F3", "ZU", 10, std::nullopt, QDate(2024, 9, 1)});
    // The issue gelb is from 2024, but this booking is from 2023, so F2 does not show up in the
    // list for 2024.
    Buchen(m_db, {"F2", "FS", -1, std::nullopt, QDate(2023, 9, 1), gelb});
    FeinstaubAnlegen(m_db, "S-DEL 1", "WVW0", QDate(2024, 6, 1), 2); // deleted issues have no rows any more

    VerklebteFeinstaubplakettenAbfrage(q, 2024);
    // The later issue comes first. Plate and colour number come from the issue, type and date
    // match the booking.
    EXPECT_EQ(zeilen(q, {"FeinstaubID", "FahrzeugKennzeichen", "Feinstaubplakette", "Typ", "Datum"}),
              (QStringList{QStringLiteral("%1|S-XY 9|3|F3|01.09.2024").arg(gelb),
                           QStringLiteral("%1|S-AB 123|4|F4|10.05.2024").arg(gruen)}));
}

TEST_F(Listentest, FreieSiegelnummern)
{
    // Inserted out of order on purpose of the comparison below, which expects manufacturer first
    // and then the number.
    SiegelnummerAnlegen(m_db, "B", 2);
    // A key of 0 with an empty kind counts as free, just like the missing key of the plain
    // numbers.
    SiegelnummerAnlegen(m_db, "A", 10, 0, "");                                          // use undone
    // An intake with a coupling is still available; the list passes the coupled type on in its
    // third column.
    SiegelnummerAnlegen(m_db, "A", 2, std::nullopt, "ZU", std::nullopt, QStringLiteral("F4")); // printed in
    SiegelnummerAnlegen(m_db, "A", 3, 4, "AU");                                           // used
    SiegelnummerAnlegen(m_db, "A", 5, std::nullopt, "ZU", 9);                             // special-issued
    SiegelnummerAnlegen(m_db, "A", 1);

    db::Query q(m_db);
    FreieSiegelnummernAbfrage(q);
    // Numbers sort by value: 10 follows 2, where a sort by text would put it before. A|3 and A|5
    // are missing because one is used and the other specially issued.
    EXPECT_EQ(zeilen(q, {"hersteller", "nummer", "koppeltyp"}), (QStringList{"A|1|-", "A|2|F4", "A|10|-", "B|2|-"}));
}

TEST_F(Listentest, FahrzeugeMitMehrerenPruefungenEinesSiegeljahres)
{
    // The optional last argument is the deletion mark; without it the column is left empty.
    const auto pruefung = [this](QDate datum, int jahr, const QString& vin, std::optional<int> geloescht = std::nullopt) {
        return PruefungAnlegen(m_db, {datum, "Otto mit G-Kat", jahr, std::nullopt, geloescht, "S-AB 1", vin});
    };
    // The later inspection is inserted first, so that the order of the detail rows at the end
    // cannot come from the keys.
    const int spaet = pruefung(QDate(2012, 5, 1), 2012, "VIN-X");
    const int frueh = pruefung(QDate(2012, 2, 1), 2012, "VIN-X");
    pruefung(QDate(2012, 3, 1), 2012, "VIN-X", 1); // deleted: neither counted nor listed
    // VIN-Y has two inspections, but one in each seal year, which makes no group.
    pruefung(QDate(2012, 3, 1), 2012, "VIN-Y");
    pruefung(QDate(2013, 3, 1), 2013, "VIN-Y");
    // A deletion mark of 0 means not deleted, so VIN-Z reaches two.
    pruefung(QDate(2012, 4, 1), 2012, "VIN-Z", 0);
    pruefung(QDate(2012, 6, 1), 2012, "VIN-Z");
    // With its second inspection deleted VIN-W is left with one and drops out.
    pruefung(QDate(2012, 6, 1), 2012, "VIN-W");
    pruefung(QDate(2012, 7, 1), 2012, "VIN-W", 1);
    // Two records without a vehicle number are not the same vehicle and must not form a group.
    pruefung(QDate(2012, 6, 1), 2012, "");
    pruefung(QDate(2012, 7, 1), 2012, "");

    db::Query gruppen(m_db);
    FahrzeugGruppenAbfrage(gruppen, 2012);
    EXPECT_EQ(zeilen(gruppen, {"PlaketteJahr", "FahrzeugIdentNr", "anz"}), (QStringList{"2012|VIN-X|2", "2012|VIN-Z|2"}));

    db::Query daten(m_db);
    FahrzeugDatenAbfrage(daten);
    // The detail query is prepared without values. Its two parameters bear the names of the group
    // columns and must be set before it is opened.
    daten.ParamByName("FahrzeugIdentNr").SetValue("VIN-X");
    daten.ParamByName("PlaketteJahr").SetValue(2012);
    // Earliest date first, and the deleted inspection of March is missing here as it is in the
    // count.
    EXPECT_EQ(zeilen(daten, {"ID"}), (QStringList{QString::number(frueh), QString::number(spaet)}));
}
