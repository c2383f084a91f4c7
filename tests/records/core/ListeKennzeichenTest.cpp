#include "records/core/AUPruefungFelder.h"
#include "records/core/ListeKennzeichen.h"
#include "DatenFixture.h"

namespace {

class ListeKennzeichenTest : public DatenFixture
{
protected:
    int anlegen(const QString& kennzeichen, const QString& vin, const QDate& datum, const QString& art,
                QVariant geloescht = QVariant())
    {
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
        db::Query& q = suche.liste();
        for (q.First(); !q.Eof(); q.Next())
            liste << q.FieldByName(Feld::ID).AsInteger();
        return liste;
    }

    QList<int> finden(const QString& kennzeichen, const QString& vin, Zusatzbedingung zusatz = Zusatzbedingung::Keine)
    {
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
    const int alt = anlegen(QStringLiteral("B-AB 12"), QStringLiteral("WVWZZZ1JZXW000001"), QDate(2020, 1, 1), Otto);
    const int neu = anlegen(QStringLiteral("B-AB 12"), QStringLiteral("WVWZZZ1JZXW000001"), QDate(2023, 1, 1), Otto);
    const int ohne = anlegen(QStringLiteral("BAB 3"), QStringLiteral("VF1-000 2"), QDate(2022, 1, 1), Krad);
    const int klein = anlegen(QStringLiteral("bä-b 4"), QStringLiteral("x"), QDate(2021, 1, 1), QString(),
                              true);
    const int anders = anlegen(QStringLiteral("M-XY 1"), QStringLiteral("WVW%ZZ"), QDate(2024, 1, 1), Otto);

    EXPECT_EQ(finden(QStringLiteral("b - a"), QString()), (QList<int>{neu, ohne, alt}));
    EXPECT_EQ(suche.Kennzeichen, QStringLiteral("ba")) << "the input keeps its tidied form";
    EXPECT_EQ(finden(QStringLiteral("BÄ"), QString()), QList<int>{klein}) << "soft-deleted rows are listed";
    EXPECT_EQ(finden(QString(), QStringLiteral("vf1000")), QList<int>{ohne});
    EXPECT_EQ(finden(QString(), QStringLiteral("WVW%")), QList<int>{anders}) << "no wildcard";
    EXPECT_EQ(finden(QString(), QStringLiteral("WVW_ZZ")), QList<int>{});
    EXPECT_EQ(finden(QStringLiteral("B"), QStringLiteral("WVW")), (QList<int>{neu, alt})) << "joined";
    EXPECT_EQ(finden(QString(), QString()), (QList<int>{anders, neu, ohne, klein, alt})) << "every row, newest first";
    EXPECT_EQ(finden(QStringLiteral("B"), QString(), Zusatzbedingung::OhneKraftraeder),
              (QList<int>{neu, klein, alt}))
        << "a record without a type is no motorcycle";
    EXPECT_EQ(finden(QStringLiteral("'; DELETE FROM AUPruefung; --"), QString()), QList<int>{});
    EXPECT_EQ(anzahl(QStringLiteral("AUPruefung")), 5);
}

TEST_F(ListeKennzeichenTest, SortierungUndGewaehlterDatensatz)
{
    const int a = anlegen(QStringLiteral("C 1"), QStringLiteral("VIN3"), QDate(2020, 1, 1), Otto);
    const int b = anlegen(QStringLiteral("a 1"), QStringLiteral("VIN1"), QDate(2022, 1, 1), Krad);
    const int c = anlegen(QStringLiteral("B 1"), QStringLiteral("VIN2"), QDate(2021, 1, 1), Otto);
    finden(QString(), QString());

    ASSERT_TRUE(suche.SortierungSetzen(QStringLiteral("fahrzeugkennzeichen")));
    EXPECT_EQ(suche.sortierfeld(), QStringLiteral("FahrzeugKennzeichen"));
    EXPECT_EQ(ids(), (QList<int>{b, c, a}));
    ASSERT_TRUE(suche.SortierungSetzen(QStringLiteral("FahrzeugIdentNr")));
    EXPECT_EQ(ids(), (QList<int>{b, c, a}));
    ASSERT_TRUE(suche.SortierungSetzen(QStringLiteral("PruefungDatum")));
    EXPECT_EQ(ids(), (QList<int>{a, c, b})) << "ascending";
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

    finden(QStringLiteral("nichts"), QString());
    EXPECT_EQ(suche.Gewaehlt(), std::nullopt);
}
