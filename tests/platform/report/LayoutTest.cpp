// Laying templates out into pages, checked on the generated pages' draw commands.
#include "ReportTesting.h"

#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace report;
using reporttest::commandsOf;
using reporttest::findText;
using reporttest::textsOf;

namespace {

// A pipeline over a fixed table of rows.
class TablePipeline : public CallbackPipeline
{
public:
    // The base is built first, so rows.size() is read before rows is moved into m_rows. The
    // callback keeps this, so a copied object would still read the original's rows. indexOf is
    // case-sensitive, which works because CallbackPipeline hands its callback the declared
    // spelling, whatever case the template uses.
    TablePipeline(const QString& name, QStringList fields, std::vector<QVariantList> rows)
        : CallbackPipeline(name, fields, int(rows.size()),
                           [this](int r, const QString& f) { return m_rows.at(r).at(fieldNames().indexOf(f)); }),
          m_rows(std::move(rows))
    {
    }

private:
    std::vector<QVariantList> m_rows;
};

// A small page: 100 x 100 mm with 10 mm margins leaves 80 mm for the bands.
const QString kSmallPage = QStringLiteral(R"(<report width="100" height="100" marginLeft="10" marginTop="10"
    marginRight="10" marginBottom="10" pipeline="Daten">)");

// Each test gets a new instance and with it an empty temporary directory. Positions in the
// assertions are millimetres from the page's top left corner, margins included.
class Layout : public ::testing::Test
{
protected:
    // Writes the template to a file, registers the pipelines before loadTemplate(), then lays out
    // the pages. The Report dies on return; the document lives on through its shared pointer.
    // Calls within one test reuse the file name, so a template lasts only until the next call.
    std::shared_ptr<const Document> generate(const QString& xml, std::initializer_list<Pipeline*> pipelines)
    {
        Report report(reporttest::writeTemplate(m_dir.path(), QStringLiteral("Test.rtm"), xml));
        for (Pipeline* p : pipelines)
            report.addPipeline(*p);
        report.loadTemplate();
        return report.generate();
    }

    // Page index of the first text `text`, -1 when nowhere.
    static int pageOf(const Document& d, const QString& text)
    {
        for (int p = 0; p < d.pageCount(); ++p)
            if (findText(d, p, text))
                return p;
        return -1;
    }

    QTemporaryDir m_dir;
};

// Puts a group's records next to each other, so each name forms one unbroken run: A and B with
// perGroup 2 give (A, A1), (A, A2), (B, B1), (B, B2).
std::vector<QVariantList> groupedRows(const QStringList& groups, int perGroup)
{
    std::vector<QVariantList> rows;
    for (const QString& g : groups)
        for (int i = 1; i <= perGroup; ++i)
            rows.push_back({g, g + QString::number(i)});
    return rows;
}

} // namespace

// Group A takes 8 + 6 * 8 + 8 = 64 mm of the 80 mm body, leaving 16 mm. Without keepTogether, B's
// header and first row fill that rest; with it, B's own 64 mm do not fit there and the group moves
// as a whole.
TEST_F(Layout, KeepTogetherMovesAGroupThatFitsOnAPageToTheNextPage)
{
    struct Case
    {
        const char* keep;
        int pageOfSecondGroup;
    };
    for (const Case& c : {Case{"true", 1}, Case{"false", 0}}) {
        SCOPED_TRACE(c.keep);
        TablePipeline daten(QStringLiteral("Daten"), {QStringLiteral("Art"), QStringLiteral("Nummer")},
                            groupedRows({QStringLiteral("A"), QStringLiteral("B")}, 6));
        const auto d = generate(kSmallPage + QStringLiteral(R"(
              <group field="Art" keepTogether="%1">
                <header height="8"><field field="Art" width="30" height="5"/></header>
                <footer height="8"><field field="Nummer" width="30" height="5"/></footer>
              </group>
              <detail height="8"><field field="Nummer" left="10" width="30" height="5"/></detail>
            </report>)").arg(QLatin1String(c.keep)),
                                {&daten});
        EXPECT_EQ(d->pageCount(), 2);
        EXPECT_EQ(pageOf(*d, QStringLiteral("B")), c.pageOfSecondGroup);
        // A footer reads the last record of its group, although the pipeline has moved on.
        EXPECT_EQ(textsOf(*d, 0).count(QStringLiteral("A6")), 2);
    }
}

// The year changes between the third and fourth record while Art stays NS. The outer break must
// close the inner group too, or the NS footer would sum 3 + 4 + 5 across both years. Footers close
// from the inside out, Art before Jahr.
TEST_F(Layout, NestedGroupsBreakTogetherAndSumPerGroup)
{
    TablePipeline daten(QStringLiteral("Daten"), {QStringLiteral("Jahr"), QStringLiteral("Art"), QStringLiteral("Anzahl")},
                        {{2010, "PL", 1}, {2010, "PL", 2}, {2010, "NS", 3}, {2011, "NS", 4}, {2011, "NS", 5}});
    const auto d = generate(QStringLiteral(R"(<report pipeline="Daten">
          <group field="Jahr">
            <header height="5"><field field="Jahr" width="20" height="5"/></header>
            <footer height="5"><text width="20" height="5">Jahr</text><variable kind="sum" field="anzahl" left="20" width="20" height="5"/></footer>
          </group>
          <group field="Art">
            <footer height="5"><field field="Art" width="20" height="5"/><variable kind="sum" field="Anzahl" left="20" width="20" height="5"/><variable kind="count" left="40" width="20" height="5"/></footer>
          </group>
          <detail height="5"><field field="Anzahl" width="20" height="5"/></detail>
          <summary height="5"><variable kind="sum" pipeline="Daten" field="Anzahl" width="20" height="5"/></summary>
        </report>)"),
                            {&daten});
    ASSERT_EQ(d->pageCount(), 1);
    // Header 2010, rows 1 and 2, footer PL with sum 3 and count 2; row 3, footer NS with 3 and 1;
    // footer Jahr with 6. The year 2011 follows likewise with 4 + 5 = 9, and 15 is the summary's
    // total.
    EXPECT_EQ(textsOf(*d, 0), QStringList({"2010", "1", "2", "PL", "3", "2", "3", "NS", "3", "1", "Jahr", "6", "2011",
                                           "4", "5", "NS", "9", "2", "Jahr", "9", "15"}));
}

// A group takes 8 + 2 * 8 = 24 mm, so all three would fit on one page; the breaks come from
// newPage alone. Three pages rather than four also show that the first group puts no empty page
// before itself.
TEST_F(Layout, NewPageGroupsStartAPageEach)
{
    TablePipeline daten(QStringLiteral("Daten"), {QStringLiteral("Art"), QStringLiteral("Nummer")},
                        groupedRows({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 2));
    const auto d = generate(kSmallPage + QStringLiteral(R"(
          <group field="Art" newPage="true"><header height="8"><field field="Art" width="30" height="5"/></header></group>
          <detail height="8"><field field="Nummer" width="30" height="5"/></detail>
        </report>)"),
                            {&daten});
    ASSERT_EQ(d->pageCount(), 3);
    EXPECT_EQ(textsOf(*d, 2), QStringList({"C", "C1", "C2"}));
}

TEST_F(Layout, PageBandsShowTheFirstAndLastRecordOfTheirPageAndPageNumbers)
{
    std::vector<QVariantList> rows;
    for (int i = 1; i <= 20; ++i)
        rows.push_back({i});
    TablePipeline daten(QStringLiteral("Daten"), {QStringLiteral("Nummer")}, rows);
    const auto d = generate(kSmallPage + QStringLiteral(R"(
          <pageHeader height="10"><field field="Nummer" width="30" height="5"/></pageHeader>
          <detail height="10"><field field="Nummer" left="40" width="30" height="5"/><variable kind="page" left="70" width="10" height="5"/></detail>
          <pageFooter height="10"><field field="Nummer" width="30" height="5"/><variable kind="pageCount" left="40" width="30" height="5"/></pageFooter>
        </report>)"),
                            {&daten});
    // 60 mm between header and footer: six rows a page.
    ASSERT_EQ(d->pageCount(), 4);
    EXPECT_EQ(textsOf(*d, 0).first(), QStringLiteral("1"));
    // A full page yields 15 texts: one from the header, two from each of six rows, two from the
    // footer. Position 13 is therefore where the footer starts: record 6 and the page count 4,
    // which is known only once the whole report is laid out.
    EXPECT_EQ(textsOf(*d, 0).mid(13), QStringList({"6", "4"}));
    EXPECT_EQ(textsOf(*d, 1).mid(0, 3), QStringList({"7", "7", "2"}));
    EXPECT_EQ(textsOf(*d, 3).mid(0, 3), QStringList({"19", "19", "4"}));
    // The footer's page count is the last text drawn, hence back(). Its top is 100 - 10 margin -
    // 10 band = 80, although just two rows stand above it.
    const DrawText* footer = commandsOf<DrawText>(*d, 3).back();
    EXPECT_DOUBLE_EQ(footer->rect().top(), 80.0) << "the footer sits at the page's foot on a short last page";
}

// The header's list must start again from its first record on each page, though its pipeline was
// read to the end on the page before. The header leaves 70 mm, so seven of the nine rows fit on
// the first page.
TEST_F(Layout, PageHeaderRepeatsAnInlineListOnEveryPage)
{
    CallbackPipeline titel(QStringLiteral("OttoUKat"), {QStringLiteral("Titel")}, 2,
                           [](int r, const QString&) { return QStringList({"keine", "Leerlaufdrehzahl"}).at(r); });
    CallbackPipeline daten(QStringLiteral("Daten"), {QStringLiteral("Nummer")}, 9, [](int r, const QString&) { return r; });
    const auto d = generate(kSmallPage + QStringLiteral(R"(
          <pageHeader height="10">
            <subreport pipeline="OttoUKat" inline="true" left="5"><detail height="5"><field field="Titel" width="30" height="5"/></detail></subreport>
          </pageHeader>
          <detail height="10"><field field="Nummer" left="40" width="30" height="5"/></detail>
        </report>)"),
                            {&titel, &daten});
    ASSERT_EQ(d->pageCount(), 2);
    for (int page : {0, 1}) {
        EXPECT_EQ(textsOf(*d, page).mid(0, 2), QStringList({"keine", "Leerlaufdrehzahl"}));
        // Left is margin 10 plus the subreport's 5; top is margin 10 plus the 5 mm of the first
        // record.
        EXPECT_EQ(findText(*d, page, QStringLiteral("Leerlaufdrehzahl"))->rect().topLeft(), QPointF(15, 15));
    }
}

TEST_F(Layout, DetailRecordsPlacedAcrossInsideTheirMasterRow)
{
    CallbackPipeline monate(QStringLiteral("Monate"), {QStringLiteral("Monat")}, 2,
                            [](int r, const QString&) { return QStringList({"Jan", "Feb"}).at(r); });
    // The value uses the master's position at the moment of reading, so "1.0" to "1.3" come out
    // only if Monate stays on its record while the inner list runs. recordNo() counts from 0,
    // hence the + 1.
    CallbackPipeline daten(QStringLiteral("Daten"), {QStringLiteral("Zugang")}, 4, [&monate](int r, const QString&) {
        return QStringLiteral("%1.%2").arg(monate.recordNo() + 1).arg(r);
    });
    const auto d = generate(QStringLiteral(R"(<report pipeline="Monate" marginLeft="10" marginTop="10">
          <detail height="5">
            <field field="Monat" width="20" height="5"/>
            <subreport pipeline="Daten" inline="true" left="30" columns="4" columnWidth="20">
              <detail height="6"><field field="Zugang" width="20" height="5"/></detail>
            </subreport>
          </detail>
        </report>)"),
                            {&monate, &daten});
    const DrawText* jan = findText(*d, 0, QStringLiteral("Jan"));
    const DrawText* first = findText(*d, 0, QStringLiteral("1.0"));
    const DrawText* last = findText(*d, 0, QStringLiteral("1.3"));
    const DrawText* feb = findText(*d, 0, QStringLiteral("Feb"));
    ASSERT_TRUE(jan && first && last && feb && findText(*d, 0, QStringLiteral("2.3")));
    // Cells start at margin 10 + left 30 = 40; the fourth lies three columns of 20 mm further, at
    // 100.
    EXPECT_EQ(first->rect().topLeft(), QPointF(40, 10));
    EXPECT_EQ(last->rect().topLeft(), QPointF(100, 10));
    EXPECT_DOUBLE_EQ(feb->rect().top(), 16.0) << "the row stretches to the cells' height";
}

// The row header takes 30 of the 80 mm width; without a columnWidth the two columns share the
// other 50, which puts the cells at x = 40 and 65. A row is as high as its highest part, here the
// 30 mm header, so two rows fit a page.
TEST_F(Layout, RecordsAsColumnsBehindARowHeaderWithTheSummaryAsTheirLastCell)
{
    const auto rows = [](const char* prefix, int count) {
        std::vector<QVariantList> out;
        for (int i = 1; i <= count; ++i)
            out.push_back({QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i)});
        return out;
    };
    TablePipeline erste(QStringLiteral("Erste"), {QStringLiteral("Nummer")}, rows("E", 5));
    TablePipeline zweite(QStringLiteral("Zweite"), {QStringLiteral("Nummer")}, {});
    TablePipeline dritte(QStringLiteral("Dritte"), {QStringLiteral("Nummer")}, rows("D", 2));
    // Each list on a page of its own: two records a row beside a 30 mm row header, two rows a page.
    const QString liste = QStringLiteral(R"(
            <subreport pipeline="%1" newPage="true" columns="2">
              <rowHeader height="30" width="30"><text width="20" height="5">Titel</text><field field="Nummer" top="5" width="20" height="5"/></rowHeader>
              <detail height="20"><field field="Nummer" width="20" height="5"/></detail>
              <summary height="20" inColumn="true"><variable kind="count" width="20" height="5"/></summary>
            </subreport>)");
    // The outer report names no pipeline, so its detail band runs once and frames the three lists.
    // Its height of 0 leaves all the space to them.
    const QString xml = QStringLiteral(R"(<report width="100" height="100" marginLeft="10" marginTop="10" marginRight="10"
            marginBottom="10"><detail height="0">%1%2%3</detail></report>)")
                            .arg(liste.arg(QStringLiteral("Erste")), liste.arg(QStringLiteral("Zweite")),
                                 liste.arg(QStringLiteral("Dritte")));
    const auto d = generate(xml, {&erste, &zweite, &dritte});
    ASSERT_EQ(d->pageCount(), 3) << "no page before the first list and none for the empty one";
    // A row header reads its row's first record; the cells follow it; the count is the cell after the last record.
    EXPECT_EQ(textsOf(*d, 0), QStringList({"Titel", "E1", "E1", "E2", "Titel", "E3", "E3", "E4"}));
    EXPECT_EQ(textsOf(*d, 1), QStringList({"Titel", "E5", "E5", "5"}));
    // Two records fill their row, so the count opens a row of its own. That row's header has no
    // new record to read and shows the last one, D2.
    EXPECT_EQ(textsOf(*d, 2), QStringList({"Titel", "D1", "D1", "D2", "Titel", "D2", "2"}));
    EXPECT_EQ(commandsOf<DrawText>(*d, 0)[3]->rect().topLeft(), QPointF(65, 10)) << "cells share the width beside the header";
    EXPECT_EQ(commandsOf<DrawText>(*d, 0)[4]->rect().topLeft(), QPointF(10, 40)) << "rows as high as their header";
    EXPECT_EQ(commandsOf<DrawText>(*d, 1)[3]->rect().topLeft(), QPointF(65, 10));
    // Index 6 is the count, in the first cell of the second row: 10 + 30 across and 10 + 30 down.
    EXPECT_EQ(commandsOf<DrawText>(*d, 2)[6]->rect().topLeft(), QPointF(40, 40));

    // An empty pipeline under the name Erste makes Dritte the first list to print, and its newPage
    // must not leave a blank page ahead of it.
    TablePipeline leer(QStringLiteral("Erste"), {QStringLiteral("Nummer")}, {});
    EXPECT_EQ(generate(xml, {&leer, &zweite, &dritte})->pageCount(), 1);
    TablePipeline auchLeer(QStringLiteral("Dritte"), {QStringLiteral("Nummer")}, {});
    EXPECT_EQ(generate(xml, {&leer, &zweite, &auchLeer})->pageCount(), 0) << "an empty band starts no page";
}

TEST_F(Layout, SubreportIsReadAnewForEachMasterRecordAndSkippedWithoutRecords)
{
    CallbackPipeline master(QStringLiteral("Gruppen"), {QStringLiteral("FIN")}, 3,
                            [](int r, const QString&) { return QStringLiteral("FIN%1").arg(r); });
    CallbackPipeline detail(QStringLiteral("Daten"), {QStringLiteral("Datum")}, 0,
                            [&master](int r, const QString&) { return QStringLiteral("%1/%2").arg(master.recordNo()).arg(r); });
    // The detail count follows the master record: FIN0 has none, FIN1 one, FIN2 two.
    class Following : public Pipeline
    {
    public:
        // Takes over the inner pipeline's name, so the template's "Daten" finds the wrapper. Both
        // pipelines are held by reference and have to outlive it.
        Following(CallbackPipeline& inner, CallbackPipeline& master) : Pipeline(inner.name()), m_inner(inner), m_master(master) {}
        QStringList fieldNames() const override { return m_inner.fieldNames(); }
        // Relies on being called once the master stands on its new record, whose number then
        // becomes the record count. The count is set before the inner pipeline rewinds, because
        // whether eof() holds right afterwards depends on it.
        void first() override
        {
            m_inner.setRecordCount(m_master.recordNo());
            m_inner.first();
        }
        void next() override { m_inner.next(); }
        bool eof() const override { return m_inner.eof(); }
        QVariant value(const QString& field) const override { return m_inner.value(field); }

    private:
        CallbackPipeline& m_inner;
        CallbackPipeline& m_master;
    } daten(detail, master);

    const auto d = generate(QStringLiteral(R"(<report pipeline="Gruppen">
          <detail height="5">
            <field field="FIN" width="20" height="5"/>
            <subreport pipeline="Daten" left="10">
              <title height="5"><text width="20" height="5">Prüfungen</text></title>
              <detail height="5"><field field="Datum" width="20" height="5"/></detail>
              <summary height="5"><variable kind="count" width="20" height="5"/></summary>
            </subreport>
          </detail>
        </report>)"),
                            {&master, &daten});
    // FIN0 is followed directly by FIN1: without records the title and the count are left out too,
    // not just the rows. The count starts again with each pass, giving 1 and then 2.
    EXPECT_EQ(textsOf(*d, 0),
              QStringList({"FIN0", "FIN1", "Prüfungen", "1/0", "1", "FIN2", "Prüfungen", "2/0", "2/1", "2"}));
    EXPECT_DOUBLE_EQ(findText(*d, 0, QStringLiteral("2/1"))->rect().left(), 20.0);
}

TEST_F(Layout, StretchingMemoPushesTheNextBandDown)
{
    const QString longText = QStringLiteral("Abgasuntersuchung mit Prüfung der Leerlaufdrehzahl, des Zündzeitpunkts "
                                            "und der Regelsonden nach Herstellervorgabe.");
    for (bool stretch : {false, true}) {
        SCOPED_TRACE(stretch);
        CallbackPipeline daten(QStringLiteral("Daten"), {QStringLiteral("Text")}, 2,
                               [&](int r, const QString&) { return r == 0 ? longText : QStringLiteral("Ende"); });
        const auto d = generate(QStringLiteral(R"(<report pipeline="Daten">
              <detail height="6"><memo field="Text" width="30" height="5" stretch="%1"/></detail>
            </report>)").arg(stretch ? "true" : "false"),
                                {&daten});
        // The distance between the tops of the two records is the height of the first band.
        // Without stretch it stays at the declared 6 mm however long the text is; with it, the
        // wrapped lines make the band grow.
        const double gap = findText(*d, 0, QStringLiteral("Ende"))->rect().top() -
                           findText(*d, 0, longText)->rect().top();
        if (stretch)
            EXPECT_GT(gap, 15.0);
        else
            EXPECT_DOUBLE_EQ(gap, 6.0);
    }
}

// A named pipeline without records suppresses even the title, whereas a report that names no
// pipeline runs its body once.
TEST_F(Layout, PageCountDependsOnTheBodyPipeline)
{
    CallbackPipeline leer(QStringLiteral("Daten"), {QStringLiteral("Nummer")}, 0, [](int, const QString&) { return 1; });
    EXPECT_EQ(generate(QStringLiteral(R"(<report pipeline="Daten"><title height="5"><text width="20" height="5">Titel</text></title>
          <detail height="5"><field field="Nummer" width="20" height="5"/></detail></report>)"),
                       {&leer})
                  ->pageCount(),
              0)
        << "no record, no page: the caller says there is nothing to print";
    EXPECT_EQ(generate(QStringLiteral(R"(<report><detail height="5"><text width="20" height="5">Einmal</text></detail></report>)"), {})
                  ->pageCount(),
              1);
}

TEST_F(Layout, SumsKeepDecimalsOnlyWhenTheValuesHaveThem)
{
    struct Case
    {
        QVariantList values;
        const char* sum;
    };
    // Nulls add nothing: 1 + 2 + null is "3". Fractions bring decimals with a German comma, 1.5 +
    // 2.25 = "3,75"; texts that hold numbers are added as numbers; records with nothing but nulls
    // still print "0" instead of an empty text.
    for (const Case& c : {Case{{1, 2, QVariant()}, "3"}, Case{{1.5, 2.25}, "3,75"}, Case{{"-100", "-100"}, "-200"},
                          Case{{QVariant(), QVariant()}, "0"}}) {
        SCOPED_TRACE(c.sum);
        CallbackPipeline daten(QStringLiteral("Daten"), {QStringLiteral("Wert")}, int(c.values.size()),
                               [&](int r, const QString&) { return c.values.at(r); });
        const auto d = generate(QStringLiteral(R"(<report pipeline="Daten"><summary height="5">
              <variable kind="sum" field="Wert" width="20" height="5"/></summary></report>)"),
                                {&daten});
        EXPECT_EQ(textsOf(*d, 0), QStringList({c.sum}));
    }
}

TEST_F(Layout, NamesTheProgramDoesNotOfferAreErrorsNamingThem)
{
    struct Case
    {
        const char* body;
        const char* message;
    };
    // The bodies share a report over Daten, which offers the field Nummer alone. Names are checked
    // in fields, groups and subreports alike; the last body fails for its place, a count in a page
    // band.
    const Case cases[] = {
        {R"(<detail height="5"><field field="Nummmer" width="20" height="5"/></detail>)",
         R"(verwendet das unbekannte Feld "Nummmer" der Datenquelle "Daten".)"},
        {R"(<detail height="5"><field pipeline="ppFirma" field="Name" width="20" height="5"/></detail>)",
         R"(verwendet die unbekannte Datenquelle "ppFirma".)"},
        {R"(<group field="Art"/><detail height="5"/>)", R"(verwendet das unbekannte Feld "Art" der Datenquelle "Daten".)"},
        {R"(<detail height="5"><subreport pipeline="Positionen"/></detail>)",
         R"(verwendet die unbekannte Datenquelle "Positionen".)"},
        {R"(<pageFooter height="5"><variable kind="count" width="20" height="5"/></pageFooter>)",
         "Summen und Zähler sind im Seitenkopf und Seitenfuß nicht möglich."},
    };
    CallbackPipeline daten(QStringLiteral("Daten"), {QStringLiteral("Nummer")}, 1, [](int, const QString&) { return 1; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        try {
            generate(QStringLiteral(R"(<report pipeline="Daten">%1</report>)").arg(QLatin1String(c.body)), {&daten});
            // ADD_FAILURE notes the failure without leaving the test, so the remaining cases still
            // run.
            ADD_FAILURE() << "no error";
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Die Berichtsvorlage \"%1").arg(m_dir.path())))
                << e.message();
            EXPECT_TRUE(e.message().endsWith(QString::fromUtf8(c.message))) << e.message();
        }
    }
}

TEST_F(Layout, GlobalPipelinesAreSeenByEveryReportUntilRemoved)
{
    ValuesPipeline global(QStringLiteral("GlobaleVariablen"));
    global.setValue(QStringLiteral("AUNummer"), QStringLiteral("12-345-67"));
    const QString xml = QStringLiteral(R"(<report><title height="5">
          <field pipeline="GlobaleVariablen" field="AUNummer" width="30" height="5"/></title></report>)");
    Report::addGlobalPipeline(global);
    EXPECT_EQ(textsOf(*generate(xml, {}), 0), QStringList({"12-345-67"}));
    // The registration outlasts a single Report, so it is taken back while global still exists;
    // otherwise later tests in the same process would see the name as well.
    Report::removeGlobalPipeline(global);
    EXPECT_THROW(generate(xml, {}), ReportError);
}
