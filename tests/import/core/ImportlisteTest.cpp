// The import record list: view filter, year choices, count line and orders.
#include "ImportLauf.h"

#include "import/core/Importliste.h"
#include "platform/db/Table.h"

namespace {

// Runs the list functions over four rows of tarveximp and reads each result as a sequence of IDs,
// so filter and order are checked together. The first test keeps one table open and replaces its
// filter case by case, then covers the count line and the year choices. The second feeds each sort
// order into the next header click, as the result depends on the order before.
class ImportlisteTest : public ImportLauf
{
protected:
    void SetUp() override
    {
        ImportLauf::SetUp();
        // The plates are spelled with dash, with blanks and with neither. Only record 3 is marked
        // deleted, and only record 2 has a seal month.
        ausfuehren(QStringLiteral(
            "INSERT INTO tarveximp (ID, FahrzeugKennzeichen, FahrzeugIdentNr, PruefungJahr, PlaketteJahr, "
            "PlaketteGueltigMonat, FahrzeugArt, PruefungDatum, PruefungGeloescht) VALUES "
            "(1, 'HH-AB 12', 'WDB111', 2026, 2026, NULL, 'Otto mit G-Kat', '2026-03-01', NULL), "
            "(2, 'HH AB 13', 'WDB222', 2025, 2025, 3, 'Kraftrad mit G-Kat', '2025-03-01', NULL), "
            "(3, 'B-X 1', 'VF1333', 2024, 2024, NULL, 'Otto mit G-Kat', '2024-05-01', 1), "
            "(4, 'HHAB9', 'WDB444', 2026, 2026, NULL, 'Otto mit G-Kat', '2026-01-01', NULL)"));
    }

    // Walks the table as filtered and sorted at that moment, and leaves the cursor at its end.
    QList<int> ids(db::Table& t)
    {
        QList<int> liste;
        for (t.First(); !t.Eof(); t.Next())
            liste << t.FieldByName(QStringLiteral("ID")).AsInteger();
        return liste;
    }
};

TEST_F(ImportlisteTest, FilterPartsAreJoinedAndPlatesComparedWithoutBlanksAndDashes)
{
    db::Table t(datenbank, QStringLiteral("tarveximp"));
    im::SortierungAnwenden(t, im::Anfangssortierung());
    t.Open();
    EXPECT_EQ(ids(t), (QList<int>{1, 4, 2, 3})) << "newest test first";

    struct Fall
    {
        im::ImportFilter filter;
        QList<int> erwartet;
    };
    // Omitted parts do not restrict: the texts stay empty and the three choices stand at "Alle".
    const auto filter = [](QString kz, QString fin = {}, QString pj = im::Alle, QString sj = im::Alle,
                           QString art = im::Alle) {
        im::ImportFilter f;
        f.kennzeichen = kz;
        f.identNr = fin;
        f.pruefungsjahr = pj;
        f.siegeljahr = sj;
        f.fahrzeugtyp = art;
        return f;
    };
    // For "hhab1" the plates are compared as HHAB12, HHAB13 and HHAB9, so records 1 and 2 match. A
    // percent sign is ordinary text and finds nothing. Record 3 still appears, since the filter
    // does not hide deleted records.
    const std::vector<Fall> faelle{
        {filter(QStringLiteral("hh-ab")), {1, 4, 2}},
        {filter(QStringLiteral("hhab1")), {1, 2}},
        {filter({}, QStringLiteral("wdb")), {1, 4, 2}},
        {filter(QStringLiteral("hh"), {}, QStringLiteral("2026")), {1, 4}},
        {filter({}, {}, im::Alle, QStringLiteral("2025")), {2}},
        {filter({}, {}, im::Alle, im::Alle, QStringLiteral("Otto mit G-Kat")), {1, 4, 3}},
        {filter(QStringLiteral("%")), {}},
        {filter({}), {1, 4, 2, 3}},
    };
    for (const Fall& f : faelle) {
        im::ImportFilterAnwenden(t, f.filter);
        EXPECT_EQ(ids(t), f.erwartet) << im::ImportFilterAusdruck(f.filter).text.toStdString();
    }
    EXPECT_FALSE(t.Filtered()) << "no part set: the filter is off";
    EXPECT_EQ(im::Zaehlzeile(2, 4), QStringLiteral("2 von 4 Prüfnachweise angezeigt."));

    // Years of the records not deleted, newest first; a vanished choice falls back to "(alle)".
    const QStringList jahre = im::Jahresauswahl(datenbank, QStringLiteral("PruefungJahr"));
    // 2024 is absent because its only record is marked deleted.
    EXPECT_EQ(jahre, (QStringList{QStringLiteral("(alle)"), QStringLiteral("2026"), QStringLiteral("2025")}));
    EXPECT_EQ(im::AuswahlBehalten(jahre, QStringLiteral("2025")), QStringLiteral("2025"));
    EXPECT_EQ(im::AuswahlBehalten(jahre, QStringLiteral("2024")), QStringLiteral("(alle)"));
}

TEST_F(ImportlisteTest, HeaderClicksChooseTheOrder)
{
    db::Table t(datenbank, QStringLiteral("tarveximp"));
    t.Open();
    im::Listensortierung s = im::Anfangssortierung();
    // The starting order is already by test date, newest first, so a click on that column turns it
    // round to ascending.
    s = im::SpaltenSortierung(QStringLiteral("PruefungDatum"), s);
    EXPECT_EQ(s.indexName, QStringLiteral("Sortierung"));
    EXPECT_EQ(s.marke, im::Sortiermarke::Aufsteigend);
    im::SortierungAnwenden(t, s);
    EXPECT_EQ(ids(t), (QList<int>{3, 2, 4, 1}));
    s = im::SpaltenSortierung(QStringLiteral("PruefungDatum"), s);
    EXPECT_EQ(s.marke, im::Sortiermarke::Absteigend);

    s = im::SpaltenSortierung(QStringLiteral("Plakette"), s);
    im::SortierungAnwenden(t, s);
    // Year first: 2024, 2025, then records 1 and 4, which share 2026 without a month.
    EXPECT_EQ(ids(t), (QList<int>{3, 2, 1, 4}));
    s = im::SpaltenSortierung(QStringLiteral("FahrzeugKennzeichen"), s);
    im::SortierungAnwenden(t, s);
    // Unlike the filter, the order compares the plates as written: "HH AB 13" comes before "HH-AB
    // 12", and "HHAB9" is last.
    EXPECT_EQ(ids(t), (QList<int>{3, 2, 1, 4})) << "a blank sorts before a dash";

    EXPECT_EQ(im::PlaketteSpalte(2009, 3), QStringLiteral("03/2009"));
    EXPECT_EQ(im::PlaketteSpalte(2026, std::nullopt), QStringLiteral("2026"));
    // A month without a year shows nothing, while a year without a month stands alone.
    EXPECT_EQ(im::PlaketteSpalte(std::nullopt, 3), QString());
    EXPECT_EQ(im::BestandenSpalte(1), QStringLiteral("ja"));
    EXPECT_EQ(im::BestandenSpalte(std::nullopt), QStringLiteral("nein"));
}

} // namespace
