/*
 * Checks the search for inspection records by the beginning of a plate or VIN. Rows are inserted
 * by SQL, then finden hands the input to one search object, opens it and collects the IDs in the
 * order of the list, so that a comparison covers both the hits and their order. Sorting and
 * picking a record work on the list opened last. The final test sets the search against a plain
 * comparison of each row and reads the query plan to confirm that the table is not scanned.
 */
#include "records/core/AUPruefungFelder.h"
#include "records/core/ListeKennzeichen.h"
#include "DatenFixture.h"

#include "platform/db/Statement.h"

#include <sqlite3.h>

#include <algorithm>

namespace {

class ListeKennzeichenTest : public DatenFixture
{
protected:
    int anlegen(const QString& kennzeichen, const QString& vin, const QDate& datum, const QString& art,
                QVariant geloescht = QVariant())
    {
        // A null type is turned into a database NULL explicitly, which gives a record without a
        // type. The key, the Euro level and the defect field are fixed values that the test of the
        // chosen record reads back.
        ausfuehren(QStringLiteral("INSERT INTO AUPruefung (FahrzeugKennzeichen, FahrzeugIdentNr, PruefungDatum, "
                                  "FahrzeugArt, PruefungGeloescht, SchluesselNrZu1, EuroStufe, Mangel10) "
                                  "VALUES (:K, :V, :D, :A, :G, '**14', 2, 0)"),
                   {{"K", kennzeichen}, {"V", vin}, {"D", datum}, {"A", art.isNull() ? QVariant() : QVariant(art)},
                    {"G", geloescht}});
        return zeilen(QStringLiteral("SELECT MAX(ID) FROM AUPruefung"))[0][0].toInt();
    }

    QList<int> ids()
    {
        QList<int> liste;
        // The walk ends behind the last row, so a test has to call Locate before it asks for the
        // chosen record.
        db::Query& q = suche.liste();
        for (q.First(); !q.Eof(); q.Next())
            liste << q.FieldByName(Feld::ID).AsInteger();
        return liste;
    }

    QList<int> finden(const QString& kennzeichen, const QString& vin, Zusatzbedingung zusatz = Zusatzbedingung::Keine)
    {
        // All three inputs are set on each call, so nothing from an earlier search narrows the
        // next one. Oeffnen also tidies the inputs in place, which a test can read afterwards.
        suche.Kennzeichen = kennzeichen;
        suche.IdentNr = vin;
        suche.zusatz = zusatz;
        suche.Oeffnen();
        return ids();
    }

    ListeKennzeichen suche{datenbank};
};

const QString Otto = QStringLiteral("Otto mit G-Kat");
const QString Krad = QStringLiteral("Kraftrad mit G-Kat");

} // namespace

TEST_F(ListeKennzeichenTest, FindetNachAnfangOhneTrennerUndGrossschreibung)
{
    // The dates do not follow the order of entry, so newest first (anders, neu, ohne, klein, alt)
    // differs from both rising and falling IDs.
    const int alt = anlegen(QStringLiteral("B-AB 12"), QStringLiteral("WVWZZZ1JZXW000001"), QDate(2020, 1, 1), Otto);
    const int neu = anlegen(QStringLiteral("B-AB 12"), QStringLiteral("WVWZZZ1JZXW000001"), QDate(2023, 1, 1), Otto);
    const int ohne = anlegen(QStringLiteral("BAB 3"), QStringLiteral("VF1-000 2"), QDate(2022, 1, 1), Krad);
    const int klein = anlegen(QStringLiteral("bä-b 4"), QStringLiteral("x"), QDate(2021, 1, 1), QString(),
                              true);
    const int anders = anlegen(QStringLiteral("M-XY 1"), QStringLiteral("WVW%ZZ"), QDate(2024, 1, 1), Otto);

    // The input is reduced to "ba" and compared with "BAB12" and "BAB3". The plate "bä-b 4" is no
    // hit, since an umlaut is not equal to its base letter.
    EXPECT_EQ(finden(QStringLiteral("b - a"), QString()), (QList<int>{neu, ohne, alt}));
    EXPECT_EQ(suche.Kennzeichen, QStringLiteral("ba")) << "the input keeps its tidied form";
    EXPECT_EQ(finden(QStringLiteral("BÄ"), QString()), QList<int>{klein}) << "soft-deleted rows are listed";
    EXPECT_EQ(finden(QString(), QStringLiteral("vf1000")), QList<int>{ohne});
    EXPECT_EQ(finden(QString(), QStringLiteral("WVW%")), QList<int>{anders}) << "no wildcard";
    // An underscore acting as a wildcard would match "WVW%ZZ" here.
    EXPECT_EQ(finden(QString(), QStringLiteral("WVW_ZZ")), QList<int>{});
    // Both conditions have to hold: "BAB 3" and "bä-b 4" begin with B, but their VINs do not begin
    // with WVW.
    EXPECT_EQ(finden(QStringLiteral("B"), QStringLiteral("WVW")), (QList<int>{neu, alt})) << "joined";
    EXPECT_EQ(finden(QString(), QString()), (QList<int>{anders, neu, ohne, klein, alt})) << "every row, newest first";
    // The row without a type needs care: in SQL a negated comparison with NULL is not true, so a
    // plain exclusion of motorcycles would lose it as well.
    EXPECT_EQ(finden(QStringLiteral("B"), QString(), Zusatzbedingung::OhneKraftraeder),
              (QList<int>{neu, klein, alt}))
        << "a record without a type is no motorcycle";
    // The quote and the SQL behind it are treated as search text: nothing matches, and all five
    // rows are still there.
    EXPECT_EQ(finden(QStringLiteral("'; DELETE FROM AUPruefung; --"), QString()), QList<int>{});
    EXPECT_EQ(anzahl(QStringLiteral("AUPruefung")), 5);
}

TEST_F(ListeKennzeichenTest, SortierungUndGewaehlterDatensatz)
{
    const int a = anlegen(QStringLiteral("C 1"), QStringLiteral("VIN3"), QDate(2020, 1, 1), Otto);
    const int b = anlegen(QStringLiteral("a 1"), QStringLiteral("VIN1"), QDate(2022, 1, 1), Krad);
    const int c = anlegen(QStringLiteral("B 1"), QStringLiteral("VIN2"), QDate(2021, 1, 1), Otto);
    finden(QString(), QString());

    // The column name is accepted in any case, and sortierfeld then gives its proper spelling.
    ASSERT_TRUE(suche.SortierungSetzen(QStringLiteral("fahrzeugkennzeichen")));
    EXPECT_EQ(suche.sortierfeld(), QStringLiteral("FahrzeugKennzeichen"));
    // The order is "a 1", "B 1", "C 1". A comparison by character code would put the small a last.
    EXPECT_EQ(ids(), (QList<int>{b, c, a}));
    ASSERT_TRUE(suche.SortierungSetzen(QStringLiteral("FahrzeugIdentNr")));
    EXPECT_EQ(ids(), (QList<int>{b, c, a}));
    ASSERT_TRUE(suche.SortierungSetzen(QStringLiteral("PruefungDatum")));
    EXPECT_EQ(ids(), (QList<int>{a, c, b})) << "ascending";
    // A refused column must leave the order alone, not fall back to a default.
    EXPECT_FALSE(suche.SortierungSetzen(QStringLiteral("Person")));
    EXPECT_EQ(ids(), (QList<int>{a, c, b})) << "unchanged";

    suche.liste().Locate(Feld::ID, c);
    const std::optional<QVariantHash> gewaehlt = suche.Gewaehlt();
    ASSERT_TRUE(gewaehlt.has_value());
    EXPECT_EQ(gewaehlt->value(Feld::FahrzeugIdentNr), QStringLiteral("VIN2"));
    EXPECT_EQ(gewaehlt->value(Feld::SchluesselNrZu1), QStringLiteral("**14"));
    EXPECT_EQ(gewaehlt->value(Feld::EuroStufe), 2);
    EXPECT_EQ(gewaehlt->value(Feld::Mangel10), 0);
    EXPECT_TRUE(gewaehlt->contains(Feld::Erlaeuterung)) << "every field of the row";

    // An empty result has no current row, so the choice is empty too and no record full of blanks
    // comes back.
    finden(QStringLiteral("nichts"), QString());
    EXPECT_EQ(suche.Gewaehlt(), std::nullopt);
}

// The look-up goes through the indexes of plates and VINs without blanks and dashes; it finds exactly what
// testing every row finds, also on plates written in lower case, with umlauts, blanks and dashes anywhere,
// and on letters that fold to another (the long s, the Kelvin sign, a titlecase digraph, the final sigma).
TEST_F(ListeKennzeichenTest, IndexFindetWasDasLesenJederZeileFindet)
{
    // Several entries differ only in case, separators or letters that fold to one another. The
    // last one ends in U+10FFFF, the highest code point, which puts it at the far end of the texts
    // that begin with S-AB.
    const QStringList gespeichert{
        QStringLiteral("S-AB 123"),  QStringLiteral("s-ab 123"),   QStringLiteral("S AB123"),      QStringLiteral("SAB-123"),
        QStringLiteral(" S-AB 1234"), QStringLiteral("-SAB 12"),   QStringLiteral("S--A  B 1"),    QStringLiteral("TÜ-X 1"),
        QStringLiteral("tü-x 2"),    QStringLiteral("TU-X 3"),     QStringLiteral("Tü X 4"),       QStringLiteral("MÜ-Z 9"),
        QStringLiteral("mü z 9"),    QStringLiteral("GÖ-Ö 5"),     QStringLiteral("ÖHR-A 1"),      QStringLiteral("öhr-a 2"),
        QStringLiteral("ſAB 7"),     QStringLiteral("\u212A-AB 2"), QStringLiteral("K-AB 3"),      QStringLiteral("\u212BS 1"),
        QStringLiteral("å-S 1"),     QStringLiteral("STRAßE 1"),   QStringLiteral("STRASSE 2"),    QStringLiteral("\u01C4-1"),
        QStringLiteral("\u01C5-2"),  QStringLiteral("\u01C6-3"),   QStringLiteral("ΣΑ 1"),         QStringLiteral("ςα 2"),
        QStringLiteral("12345"),     QStringLiteral(""),           QStringLiteral("SSSS 1"),       QStringLiteral("ſsSſ 2"),
        QStringLiteral("%AB"),       QStringLiteral("_AB"),        QStringLiteral("'AB"),          QStringLiteral("S-AB\U0010FFFF")};
    // The VINs are the same texts in reverse order, the first plate being paired with the last
    // text. A search that mixed up the two columns would thus return other rows.
    for (qsizetype i = 0; i < gespeichert.size(); ++i)
        anlegen(gespeichert[i], gespeichert[gespeichert.size() - 1 - i], QDate(2020, 1, 1).addDays(i), Otto);
    // A row with neither plate nor VIN has to come out the same on both ways too.
    anlegen(QString(), QString(), QDate(2019, 1, 1), Otto);

    // Every row tested with the plain-text comparison, in id order.
    const auto alleZeilen = [this](const QString& feld, const QString& eingabe) {
        QList<int> liste;
        // NOT INDEXED forbids SQLite to use an index here, so the yardstick cannot share an error
        // with the indexed search. The column name is inserted as text because it cannot be bound;
        // the input is bound.
        for (const QVariantList& zeile : zeilen(QStringLiteral("SELECT ID FROM AUPruefung NOT INDEXED WHERE "
                                                               "starts_with_ignoring(%1, :E, ' -') ORDER BY ID").arg(feld),
                                                {{QStringLiteral("E"), eingabe}}))
            liste << zeile[0].toInt();
        return liste;
    };
    // The search lists the newest first and the yardstick goes by ID, so the hits are sorted
    // before comparing; only the set of rows counts here.
    const auto sortiert = [](QList<int> liste) {
        std::sort(liste.begin(), liste.end());
        return liste;
    };
    const QStringList eingaben{
        QStringLiteral("S"),    QStringLiteral("s"),      QStringLiteral("SA"),    QStringLiteral("S-A"),     QStringLiteral("sab1"),
        QStringLiteral("SAB 123"), QStringLiteral("SAB1234"), QStringLiteral("ſ"), QStringLiteral("TÜ"),      QStringLiteral("tü"),
        QStringLiteral("TU"),   QStringLiteral("Ü"),      QStringLiteral("MÜZ9"),  QStringLiteral("K"),       QStringLiteral("k"),
        QStringLiteral("\u212A"), QStringLiteral("å"),    QStringLiteral("Å"),     QStringLiteral("\u01C5"),  QStringLiteral("σα"),
        QStringLiteral("ς"),    QStringLiteral("Ö"),      QStringLiteral("öhr"),   QStringLiteral("1"),       QStringLiteral("12345"),
        QStringLiteral("ß"),    QStringLiteral("SS"),     QStringLiteral("ssss"),  QStringLiteral("sSsS2"),   QStringLiteral("X"),
        QStringLiteral("%"),    QStringLiteral("_"),      QStringLiteral("'"),     QStringLiteral("- -")};
    for (const QString& eingabe : eingaben) {
        // The search strips its own input, so the yardstick gets it stripped as well. "- -"
        // becomes empty, which covers an input that consists of separators alone.
        const QString ohne = QString(eingabe).remove(QLatin1Char('-')).remove(QLatin1Char(' '));
        EXPECT_EQ(sortiert(finden(eingabe, QString())), alleZeilen(QStringLiteral("FahrzeugKennzeichen"), ohne))
            << "plate " << eingabe.toStdString();
        EXPECT_EQ(sortiert(finden(QString(), eingabe)), alleZeilen(QStringLiteral("FahrzeugIdentNr"), ohne))
            << "VIN " << eingabe.toStdString();
    }

    // Neither look-up reads the table row by row.
    for (const auto& [kennzeichen, vin] : {std::pair{QStringLiteral("S-AB 1"), QString()}, std::pair{QString(), QStringLiteral("S-AB 1")}}) {
        // The search has to be opened first, so that the SQL explained next is the statement for
        // this kind of input.
        finden(kennzeichen, vin);
        db::Statement plan(datenbank.handle(), QStringLiteral("EXPLAIN QUERY PLAN ") + suche.liste().SQL());
        QStringList schritte;
        // Column 3 of SQLite's query plan holds the description of a step in words.
        while (plan.step())
            schritte << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan.handle(), 3)));
        // SQLite writes SCAN for a full walk and SEARCH for a lookup. Walking a whole index of the
        // table also begins with SCAN and would fail here too.
        EXPECT_FALSE(schritte.join(u'|').contains(QLatin1String("SCAN AUPruefung"))) << schritte.join(u'|').toStdString();
    }
}
