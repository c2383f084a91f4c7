/*
 * Checks the filter language of the tables: which rows an expression selects, which expressions
 * are refused, and how a typed start that grows narrows the rows already shown. FilterTest fills
 * AUPruefung with six rows, and the expected results are their IDs. Narrowed filters are compared
 * with a new table that reads the same filter from the start, and the order of filtered rows with
 * a plain SQL query. The last test needs no database and looks at what translateFilter reports
 * about typed starts.
 */
#include "DbFixture.h"

#include "platform/db/Error.h"
#include "platform/db/Filter.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

using namespace db;

namespace {

// Texts that would change SQL if they were spliced into it.
const QString kQuote = QStringLiteral("X' OR '1'='1");
// As an unescaped LIKE pattern this would also match the plate "1000" in row 4.
const QString kPercent = QStringLiteral("100%");
const QString kSemicolon = QStringLiteral("A;B");
const QString kSqlWords = QStringLiteral("');DROP TABLE a"); // fits the 15 characters of a plate

class FilterTest : public DbFixture
{
protected:
    void SetUp() override
    {
        // Must come first: it creates the data folder and opens the database that t reads from.
        DbFixture::SetUp();
        t.Open();
        struct Row
        {
            QString kennzeichen;
            QVariant geloescht;
            QString person;
            QDate datum;
        };
        // The numbers at the right are the IDs: the table starts empty, so the keys follow the
        // order of appending. The flag occurs in all three states, empty, false and true, and the
        // person is missing in rows 3 and 6.
        const QList<Row> rows{
            {QStringLiteral("AB-CD 12"), QVariant(), QString::fromUtf8("Müller"), QDate(2024, 3, 1)}, // 1
            {kQuote, false, QStringLiteral("Bauer"), QDate(2023, 7, 9)},                               // 2
            {kPercent, true, QString(), QDate(2024, 12, 31)},                                          // 3
            {QStringLiteral("1000"), QVariant(), QStringLiteral("muller"), QDate()},                   // 4
            {kSemicolon, QVariant(), QStringLiteral("o'brien"), QDate(2022, 1, 1)},                    // 5
            {kSqlWords, false, QString(), QDate(2024, 6, 6)},                                          // 6
        };
        for (const Row& r : rows) {
            t.Append();
            t.FieldByName(QStringLiteral("FahrzeugKennzeichen")) = r.kennzeichen;
            t.FieldByName(QStringLiteral("PruefungGeloescht")) = r.geloescht;
            t.FieldByName(QStringLiteral("Person")) = r.person;
            t.FieldByName(QStringLiteral("PruefungDatum")) = r.datum;
            // Row 4 has no date, so its year stays empty too; the NOT BETWEEN case below relies on
            // that.
            if (r.datum.isValid())
                t.FieldByName(QStringLiteral("PruefungJahr")) = r.datum.year();
            t.Post();
        }
    }

    // The base class is built first and destroyed last, so the database outlives this table.
    Table t{database, QStringLiteral("AUPruefung")};
};

} // namespace

// Runs each expression on the same open table and compares the IDs shown. Parameters carry the
// awkward plates as values, and the same plates also appear as literals with doubled quotes.
TEST_F(FilterTest, ExpressionsSelectTheRightRows)
{
    struct Case
    {
        QString expression;
        QVariantMap params;
        bool caseInsensitive;
        QList<int> expected;
    };
    // "a b-c" shrinks to "abc" and AB-CD 12 to "ABCD12", so row 1 matches. escapeLike makes the
    // percent sign of "100%" plain, which leaves row 3; a "%" added after the escaping stays a
    // wildcard and finds "1000" as well. The date range ends before 31 December 2024, which leaves
    // out row 3. NOT BETWEEN selects row 4 with its empty year, where plain SQL would yield NULL
    // and drop it.
    const QList<Case> cases{
        {QStringLiteral("PruefungGeloescht <> TRUE"), {}, false, {1, 2, 4, 5, 6}}, // empty flag counts as not deleted
        {QStringLiteral("NOT (PruefungGeloescht = TRUE)"), {}, false, {1, 2, 4, 5, 6}},
        {QStringLiteral("PruefungGeloescht = TRUE"), {}, false, {3}},
        {QStringLiteral("PruefungGeloescht"), {}, false, {3}},
        {QStringLiteral("PruefungGeloescht IS NULL"), {}, false, {1, 4, 5}},
        {QStringLiteral("FahrzeugKennzeichen = :k"), {{QStringLiteral("k"), kQuote}}, false, {2}},
        {QStringLiteral("FahrzeugKennzeichen = :k"), {{QStringLiteral("k"), kSqlWords}}, false, {6}},
        {QStringLiteral("FahrzeugKennzeichen = 'X'' OR ''1''=''1'"), {}, false, {2}},
        {QStringLiteral("FahrzeugKennzeichen = 'A;B' OR Person = 'o''brien'"), {}, false, {5}},
        {QStringLiteral("FahrzeugKennzeichen LIKE :k"), {{QStringLiteral("k"), escapeLike(kPercent)}}, false, {3}},
        {QStringLiteral("FahrzeugKennzeichen LIKE :k"), {{QStringLiteral("k"), escapeLike(QStringLiteral("100")) + '%'}}, false, {3, 4}},
        {QStringLiteral("REPLACE(REPLACE(UPPER(FahrzeugKennzeichen), '-', ''), ' ', '') LIKE :k"),
         {{QStringLiteral("k"), QStringLiteral("abcd%")}}, false, {1}},
        {QStringLiteral("STARTS_WITH_IGNORING(FahrzeugKennzeichen, :k, '- ')"), {{QStringLiteral("k"), QStringLiteral("a b-c")}},
         false, {1}},
        {QStringLiteral("STARTS_WITH_IGNORING(FahrzeugKennzeichen, :k, '- ')"), {{QStringLiteral("k"), QStringLiteral("100%")}},
         false, {3}},
        {QStringLiteral("STARTS_WITH_IGNORING(Person, 'mÜ', '')"), {}, false, {1}},
        {QStringLiteral("NOT STARTS_WITH_IGNORING(Person, '', '')"), {}, false, {3, 6}}, // an empty field begins with nothing
        {QStringLiteral("Person = 'MÜLLER'"), {}, true, {1}},
        {QStringLiteral("Person = 'MÜLLER'"), {}, false, {}},
        {QStringLiteral("UPPER(Person) = 'MÜLLER'"), {}, false, {1}},
        {QStringLiteral("EXTRACT(YEAR FROM PruefungDatum) = 2024 AND PruefungGeloescht <> TRUE"), {}, false, {1, 6}},
        {QStringLiteral("PruefungDatum >= :von and PruefungDatum < :bis"),
         {{QStringLiteral("von"), QDate(2024, 1, 1)}, {QStringLiteral("bis"), QDate(2024, 12, 31)}}, false, {1, 6}},
        {QStringLiteral("PruefungJahr IN (2022, 2023)"), {}, false, {2, 5}},
        {QStringLiteral("PruefungJahr NOT BETWEEN 2023 AND 2024"), {}, false, {4, 5}},
        {QStringLiteral("\"MangelFunktion Beschleunigungs\" IS NULL AND ID > 5"), {}, false, {6}},
    };
    // Filtering is switched on first, so each new expression takes effect on the open table.
    t.SetFiltered(true);
    for (const Case& c : cases) {
        // Set anew for every case, as the table keeps it. With it 'MÜLLER' finds "Müller" but not
        // "muller" in row 4, since ü and u stay different letters; without it the comparison finds
        // nothing.
        t.SetFilterCaseInsensitive(c.caseInsensitive);
        t.SetFilter(c.expression, c.params);
        EXPECT_EQ(ids(t), c.expected) << c.expression.toStdString();
    }
    t.SetFiltered(false);
    // All six rows are back, so the filters only hid rows, and the plate with DROP TABLE in it was
    // never run as SQL.
    EXPECT_EQ(t.RecordCount(), 6);
}

TEST_F(FilterTest, FaultyExpressionsAreRefusedAndChangeNothing)
{
    // One example of each kind: an unknown column, a second statement, an SQL comment, a text left
    // open, a parameter without a value, a function that is not permitted and a subquery.
    const QStringList faulty{
        QStringLiteral("Unbekannt = 1"),
        QStringLiteral("FahrzeugKennzeichen = 'x'; DROP TABLE AUPruefung"),
        QStringLiteral("FahrzeugKennzeichen = 'x' OR 1=1 --"),
        QStringLiteral("FahrzeugKennzeichen = 'offen"),
        QStringLiteral("FahrzeugKennzeichen = :fehlt"),
        QStringLiteral("load_extension('x') = 1"),
        QStringLiteral("(SELECT 1) = 1"),
    };
    t.SetFiltered(true);
    // The refusal must come from SetFilter itself, not from a later read.
    for (const QString& f : faulty)
        EXPECT_THROW(t.SetFilter(f), Error) << f.toStdString();
    EXPECT_TRUE(database.TableExists(QStringLiteral("AUPruefung")));
}

TEST_F(FilterTest, LocateAndParametersTakeValuesAsPlainText)
{
    // The plates with special characters are looked up in two ways, by Locate and by a bound
    // parameter, and both must reach the same row.
    for (const auto& [value, id] : QList<std::pair<QString, int>>{{kQuote, 2}, {kPercent, 3}, {kSemicolon, 5}, {kSqlWords, 6}}) {
        ASSERT_TRUE(t.Locate(QStringLiteral("FahrzeugKennzeichen"), value)) << value.toStdString();
        EXPECT_EQ(t.FieldByName(QStringLiteral("ID")).AsInteger(), id);

        Query q(database, QStringLiteral("SELECT ID FROM AUPruefung WHERE FahrzeugKennzeichen = :k"));
        // The statement says :k and the parameter is asked for as "K", so parameter names ignore
        // case.
        q.ParamByName(QStringLiteral("K")).SetAsString(value);
        q.Open();
        ASSERT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(q.Fields(0).AsInteger(), id);
    }
    // A wildcard in a partial key is a plain character: no plate begins with "10%".
    EXPECT_FALSE(t.Locate(QStringLiteral("FahrzeugKennzeichen"), QStringLiteral("10%"), LocateOption::PartialKey));
    // Repeated without regard to case, so that both ways of comparing are covered. With a working
    // wildcard, rows 3 and 4 would match.
    EXPECT_FALSE(t.Locate(QStringLiteral("FahrzeugKennzeichen"), QStringLiteral("10%"), LocateOption::PartialKey | LocateOption::CaseInsensitive));
    // A key as long as the whole plate still counts as its beginning, and "100%" in row 3 is not
    // mistaken for it.
    ASSERT_TRUE(t.Locate(QStringLiteral("FahrzeugKennzeichen"), QStringLiteral("1000"), LocateOption::PartialKey));
    EXPECT_EQ(t.FieldByName(QStringLiteral("ID")).AsInteger(), 4);
    ASSERT_TRUE(t.Locate(QStringLiteral("Person"), QStringLiteral("mü"), LocateOption::PartialKey | LocateOption::CaseInsensitive));
    EXPECT_EQ(t.FieldByName(QStringLiteral("ID")).AsInteger(), 1);
    // Without the option case counts, so "Müller" is not found; the next search differs in the
    // option alone.
    EXPECT_FALSE(t.Locate(QStringLiteral("Person"), QStringLiteral("MÜLLER")));
    ASSERT_TRUE(t.Locate(QStringLiteral("Person"), QStringLiteral("MÜLLER"), LocateOption::CaseInsensitive));
    EXPECT_EQ(t.FieldByName(QStringLiteral("ID")).AsInteger(), 1);
    // Locate moves to a row and hides none.
    EXPECT_EQ(t.RecordCount(), 6);
}

// A typed start that only grows tests the rows shown; it must show what the same filter read afresh shows,
// also when rows were written in between, here or by another program.
TEST_F(FilterTest, NarrowedFilterShowsWhatAFreshOneShows)
{
    // The second condition holds for the plates added below although their person is empty: an
    // empty field counts as different from 'x'.
    const QString expression = QStringLiteral("STARTS_WITH_IGNORING(FahrzeugKennzeichen, :k, '- ') and Person <> 'x'");
    // Builds the list to compare with. The table is new and gets its filter before it is opened,
    // so it has no earlier rows to narrow. Sort order and case setting must be those of t, or the
    // ID lists would differ for that reason alone.
    const auto frisch = [&](const QString& anfang) {
        Table f(database, QStringLiteral("AUPruefung"));
        f.SetIndexName(QStringLiteral("Sortierung"));
        f.SetFilterCaseInsensitive(true);
        f.SetFilter(expression, {{QStringLiteral("k"), anfang}});
        f.SetFiltered(true);
        f.Open();
        return ids(f);
    };
    // Writes with a query on the given connection and so goes past t, which has to notice the new
    // row by itself.
    const auto anlegen = [](Database& db, const QString& kennzeichen) {
        Query q(db, QStringLiteral("INSERT INTO AUPruefung (FahrzeugKennzeichen, PruefungDatum) VALUES (:k, '2024-05-05')"));
        q.ParamByName(QStringLiteral("k")).SetAsString(kennzeichen);
        q.ExecSQL();
    };
    // Without blanks and dashes, all of these but "B-AB 7" begin with A, in mixed case and with
    // the separators in different places.
    for (const char* kennzeichen : {"ab-x 1", "A BC 3", "ABC-D 4", "AX 5", "abcd 6", "B-AB 7"})
        anlegen(database, QString::fromUtf8(kennzeichen));
    t.SetIndexName(QStringLiteral("Sortierung"));
    t.SetFilterCaseInsensitive(true);
    t.SetFilter(expression, {{QStringLiteral("k"), QStringLiteral("A")}});
    t.SetFiltered(true);
    // The narrowing below builds on this list, so the test stops here if it is wrong already.
    ASSERT_EQ(ids(t), frisch(QStringLiteral("A")));

    Database other;
    other.Open(dir.datenPath());
    struct Case
    {
        const char* anfang;
        const char* dazwischen; // a plate written before the start grows
        bool vonAnderem;
    };
    // The start grows by one letter per case. For "ABC" another connection first writes "ab c 8",
    // for "ABCD" this one writes "abcd-9". "ABCDE" matches no plate, so the list must also be able
    // to become empty.
    const Case cases[] = {{"AB", nullptr, false}, {"ABC", "ab c 8", true}, {"ABCD", "abcd-9", false}, {"ABCDE", nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anfang);
        // The new plate is not among the rows shown, so testing only those would miss it.
        if (c.dazwischen)
            anlegen(c.vonAnderem ? other : database, QString::fromUtf8(c.dazwischen));
        t.NarrowFilter(expression, {{QStringLiteral("k"), QString::fromUtf8(c.anfang)}});
        EXPECT_EQ(ids(t), frisch(QString::fromUtf8(c.anfang)));
        // The count is checked on its own, because ids() walks the rows without asking for it.
        EXPECT_EQ(t.RecordCount(), frisch(QString::fromUtf8(c.anfang)).size());
    }
    // The four are "AB-CD 12" from the fixture, "ABC-D 4", "abcd 6" and "abcd-9". Without this
    // check, two lists that are both wrong in the same way could pass.
    EXPECT_EQ(frisch(QStringLiteral("ABCD")).size(), 4) << "the fixture writes what it means to";

    // The rows shown are narrowed on their plates as read with the list, while nothing was written: a plate
    // another program changes in between is read again.
    t.SetFilter(expression, {{QStringLiteral("k"), QStringLiteral("A")}});
    // The list is back at the wide start, with "abcd 6" among its rows, before that plate is
    // changed elsewhere.
    ASSERT_EQ(ids(t), frisch(QStringLiteral("A")));
    // The text read with the list still begins with "abcd" while the file now says "X 1".
    // Narrowing on the old text would keep a row that no longer matches.
    Query(other, QStringLiteral("UPDATE AUPruefung SET FahrzeugKennzeichen = 'X 1' WHERE FahrzeugKennzeichen = 'abcd 6'")).ExecSQL();
    t.NarrowFilter(expression, {{QStringLiteral("k"), QStringLiteral("ABCD")}});
    EXPECT_EQ(ids(t), frisch(QStringLiteral("ABCD")));
    // One less than before, as the changed plate has dropped out.
    EXPECT_EQ(frisch(QStringLiteral("ABCD")).size(), 3);
}

// Where the typed start is no plain condition of its own (in parentheses, under "or" or "not", its value used
// elsewhere, two starts), a longer start still shows what a fresh filter shows.
TEST_F(FilterTest, NarrowedFilterOfEveryFormShowsWhatAFreshOneShows)
{
    // The second column gets "abcd" in each new row, so that the expression with two starts has
    // something to find. The fixture's own rows leave it empty.
    for (const char* kennzeichen : {"ab-x 1", "A BC 3", "ABC-D 4", "AX 5", "abcd 6", "B-AB 7", "ABCD"})
        Query(database, QStringLiteral("INSERT INTO AUPruefung (FahrzeugKennzeichen, FahrzeugIdentNr, PruefungDatum) "
                                       "VALUES ('%1', 'abcd', '2024-05-05')").arg(QString::fromUtf8(kennzeichen)))
            .ExecSQL();
    // Testing the shown plates for the longer start alone would go wrong here. Under "or", "B-AB
    // 7" must stay although it does not begin with A. With "<> :k", the plate "ABCD" is shown for
    // "ABC" but must vanish when the start becomes exactly "ABCD".
    const char* const ausdruecke[] = {
        "(STARTS_WITH_IGNORING(FahrzeugKennzeichen, :k, '- '))",
        "STARTS_WITH_IGNORING(FahrzeugKennzeichen, :k, '- ') or FahrzeugKennzeichen = 'B-AB 7'",
        "not (not STARTS_WITH_IGNORING(FahrzeugKennzeichen, :k, '- '))",
        "STARTS_WITH_IGNORING(FahrzeugKennzeichen, :k, '- ') and FahrzeugKennzeichen <> :k",
        "STARTS_WITH_IGNORING(FahrzeugKennzeichen, :k, '- ') and STARTS_WITH_IGNORING(FahrzeugIdentNr, :k, '')",
    };
    for (const char* ausdruck : ausdruecke) {
        SCOPED_TRACE(ausdruck);
        const QString expression = QString::fromUtf8(ausdruck);
        const auto frisch = [&](const QString& anfang) {
            Table f(database, QStringLiteral("AUPruefung"));
            f.SetFilter(expression, {{QStringLiteral("k"), anfang}});
            f.SetFiltered(true);
            f.Open();
            return ids(f);
        };
        // A new table for each expression, so that no rows or filter carry over from the one
        // before.
        Table n(database, QStringLiteral("AUPruefung"));
        n.SetFilter(expression, {{QStringLiteral("k"), QStringLiteral("A")}});
        n.SetFiltered(true);
        n.Open();
        ASSERT_EQ(ids(n), frisch(QStringLiteral("A")));
        // Each start narrows the result of the one before, so an error made early would show up in
        // the later lists as well.
        for (const char* anfang : {"AB", "ABC", "ABCD"}) {
            n.NarrowFilter(expression, {{QStringLiteral("k"), QString::fromUtf8(anfang)}});
            EXPECT_EQ(ids(n), frisch(QString::fromUtf8(anfang))) << anfang;
        }
    }
}

TEST_F(DbFixture, FilteredRowsKeepTheOrderOfTheIndex)
{
    // Rows of one day in mixed insertion order: whichever way a filter is read (along an index or sorted),
    // the table shows newest date first and rows of one date by their id.
    struct Zeile
    {
        const char* art;
        const char* typ;
        int jahr;
        const char* datum;
    };
    // Several rows share the date 2024-05-01, and their kinds, types and years are mixed, so that
    // rows read along some other index would come out in a visibly different order.
    const Zeile zeilen[] = {{"ZU", "RS", 2010, "2024-05-01"}, {"SA", "NS", 2011, "2024-05-01"},
                            {"AU", "NS", 2010, "2024-05-01"}, {"ZU", "NS", 2010, "2025-01-01"},
                            {"ZU", "RS", 2011, "2024-05-01"}, {"FS", "F4", 2010, "2023-02-02"},
                            {"SA", "RS", 2010, "2025-01-01"}, {"ZU", "RS", 2010, "2023-02-02"},
                            {"ZU", "NS", 2010, "2024-05-01"}, {"SA", "NS", 2010, "2024-05-01"}};
    // One prepared query serves all rows; each round sets all four parameters again.
    Query q(database, QStringLiteral("INSERT INTO AUPlaketten (Art, Typ, PlakettenJahr, Datum) VALUES (:a, :t, :j, :d)"));
    for (const Zeile& z : zeilen) {
        q.ParamByName(QStringLiteral("a")).SetAsString(QString::fromUtf8(z.art));
        q.ParamByName(QStringLiteral("t")).SetAsString(QString::fromUtf8(z.typ));
        q.ParamByName(QStringLiteral("j")).SetValue(z.jahr);
        q.ParamByName(QStringLiteral("d")).SetAsString(QString::fromUtf8(z.datum));
        q.ExecSQL();
    }
    // The same condition twice: once in the filter language of the tables and once in plain SQL
    // for the expected list.
    struct Fall
    {
        const char* filter;
        const char* bedingung;
    };
    // The year can be compared with LIKE '2024%' because the dates are stored as text beginning
    // with the year. For Art = 'ZU' the rows must come, by their position in the list above, as 4,
    // 1, 5, 9, 8: the 2025 one, the three of May 2024 in the order written, then the 2023 one.
    const Fall faelle[] = {
        {"Art = 'ZU'", "Art = 'ZU'"},
        {"((Art='SA') or (Art='ZU')) ", "Art IN ('SA', 'ZU')"},
        {"(Art <> 'AU') and (Art <> 'FS')", "Art NOT IN ('AU', 'FS')"},
        {"Art = 'ZU' and Typ = 'RS'", "Art = 'ZU' AND Typ = 'RS'"},
        {"PlakettenJahr = 2010 and Art = 'SA'", "PlakettenJahr = 2010 AND Art = 'SA'"},
        {"EXTRACT(YEAR FROM Datum) = 2024 and Art = 'ZU'", "Datum LIKE '2024%' AND Art = 'ZU'"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.filter);
        Table t(database, QStringLiteral("AUPlaketten"));
        t.SetIndexName(QStringLiteral("Sortierung"));
        t.SetFilter(QString::fromUtf8(f.filter));
        t.SetFiltered(true);
        t.Open();
        // The ID is named as second sort key, since SQL promises no order among rows of equal
        // date.
        Query erwartet(database, QStringLiteral("SELECT ID FROM AUPlaketten WHERE %1 ORDER BY Datum DESC, ID")
                                     .arg(QString::fromUtf8(f.bedingung)));
        erwartet.Open();
        EXPECT_EQ(ids(t), ids(erwartet));
    }
}

// Which typed starts a table may test again on the texts it kept: a start joined to the rest with "and",
// whose value serves nothing else.
TEST(FilterTranslation, StartsEveryRowShownMeetsAreFound)
{
    // A column is reported by its position in this list: Kennzeichen is 0 and Nummer is 1.
    const QList<ColumnDef> spalten{{QStringLiteral("Kennzeichen"), FieldType::String, 15, {}},
                                   {QStringLiteral("Nummer"), FieldType::String, 20, {}},
                                   {QStringLiteral("Geloescht"), FieldType::Boolean, 0, {}}};
    struct Fall
    {
        const char* ausdruck;
        QStringList tests; // "column parameter ignored"
        // Parameters that are used anywhere besides a start that was found.
        QStringList andere;
    };
    // "0 k - " is column 0, parameter k and the ignored characters "- "; "1 n " ends in a blank
    // because nothing is ignored. The name :K is reported in lower case. In the fifth expression k
    // appears in both lists, as Nummer needs its value too. UPPER(Kennzeichen) is no plain column,
    // so no test is reported, and a literal start has no parameter to report at all.
    const Fall faelle[] = {
        {"STARTS_WITH_IGNORING(Kennzeichen, :K, '- ') and Geloescht <> TRUE", {"0 k - "}, {}},
        {"(STARTS_WITH_IGNORING(Kennzeichen, :k, '- ')) and (STARTS_WITH_IGNORING(\"Nummer\", :n, ''))", {"0 k - ", "1 n "}, {}},
        {"STARTS_WITH_IGNORING(Kennzeichen, :k, '- ') or Geloescht = TRUE", {}, {"k"}},
        {"not STARTS_WITH_IGNORING(Kennzeichen, :k, '- ')", {}, {"k"}},
        {"STARTS_WITH_IGNORING(Kennzeichen, :k, '- ') and Nummer = :k", {"0 k - "}, {"k"}},
        {"STARTS_WITH_IGNORING(UPPER(Kennzeichen), :k, '- ')", {}, {"k"}},
        {"STARTS_WITH_IGNORING(Kennzeichen, 'AB', '- ')", {}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ausdruck);
        const TranslatedFilter t = translateFilter(QString::fromUtf8(f.ausdruck),
                                                   {{QStringLiteral("k"), QStringLiteral("A")}, {QStringLiteral("n"), QStringLiteral("1")}},
                                                   spalten, false);
        // Each test is flattened into one text, so that a failure prints both lists in readable
        // form. Their order counts as well.
        QStringList tests;
        for (const TranslatedFilter::PrefixTest& p : t.prefixTests)
            tests << QStringLiteral("%1 %2 %3").arg(p.column).arg(p.parameter, p.ignored);
        EXPECT_EQ(tests, f.tests);
        EXPECT_EQ(t.otherParameters, f.andere);
    }
}
