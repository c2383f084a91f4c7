// The designer's edit operations, without its windows.
#include "ReportTesting.h"

#include "platform/report/Generator.h"
#include "platform/report/TemplateEditor.h"
#include "platform/report/TemplateReader.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

using namespace report;

namespace {

// Opens templates in an editor that is offered the pipelines of the inherited report, so new
// fields and variables can refer to Firma, Variablen and Daten.
class Editor : public reporttest::BestandslisteProgramm
{
protected:
    QList<const Pipeline*> offered() const
    {
        QList<const Pipeline*> all;
        for (Pipeline* p : report.pipelines())
            all << p;
        return all;
    }

    TemplateEditor editorFor(const QString& file) const
    {
        return TemplateEditor(readTemplate(file), offered());
    }

    // Returns the first match, or -1. Names can repeat (a subreport's band may also be called
    // "Detail"), and an index goes stale when a band is added or removed, so the tests look it up
    // again after such edits.
    static int bandNamed(const TemplateEditor& e, const QString& name)
    {
        for (int b = 0; b < int(e.bands().size()); ++b)
            if (e.bandName(b) == name)
                return b;
        return -1;
    }
};

const QRectF kGesamt(100, 2, 40, 5); // the summary's first text in the list template

} // namespace

TEST_F(Editor, BandsAreListedInPrintOrderWithSubreportsAfterTheirBand)
{
    struct Case
    {
        const char* file;
        QStringList names;
        std::vector<int> depths;
        std::vector<double> lefts;
    };
    // In the second template the inner Detail belongs to a subreport: it follows the band that
    // holds it, one level deeper and 10 from the left.
    const Case cases[] = {
        {"Bestandsliste.rtm",
         {"Seitenkopf", "Titel", "Gruppenkopf Art", "Detail", "Gruppenfuß Art", "Zusammenfassung", "Seitenfuß"},
         {0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0}},
        {"Fahrzeuguebersicht.rtm", {"Seitenkopf", "Detail", "Detail", "Seitenfuß"}, {0, 0, 1, 0}, {0, 0, 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const TemplateEditor e = editorFor(reporttest::fixture(QString::fromUtf8(c.file)));
        const std::vector<BandEntry> bands = e.bands();
        QStringList names;
        std::vector<int> depths;
        std::vector<double> lefts;
        for (int b = 0; b < int(bands.size()); ++b) {
            names << e.bandName(b);
            depths.push_back(bands[b].depth);
            lefts.push_back(bands[b].left);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(depths, c.depths);
        EXPECT_EQ(lefts, c.lefts);
    }
}

// Copies the template after each edit, then undoes everything and compares backwards. This works
// only while step() is called exactly once for each edit that makes an undo step; a missing or
// extra call shifts all the comparisons that follow.
TEST_F(Editor, EveryEditIsOneUndoStepAndUndoRestoresEachState)
{
    TemplateEditor e = editorFor(vorlage(QStringLiteral("Bestandsliste.rtm")));
    const int summary = bandNamed(e, QStringLiteral("Zusammenfassung"));
    std::vector<Template> states;
    const auto step = [&] { states.push_back(copyTemplate(e.edited())); };
    EXPECT_FALSE(e.isModified());
    EXPECT_FALSE(e.canUndo());
    step();

    e.select({Selection::Target::Component, summary, 0});
    ASSERT_EQ(e.component(summary, 0).rect, kGesamt);
    // The three calls share the key "Ziehen 1" and so count as one undo step. Each rectangle
    // starts from kGesamt and not from the previous position, so the box ends 10 to the right and
    // not 13.5.
    for (const double dx : {1.0, 2.5, 10.0})
        e.setRect(summary, 0, kGesamt.translated(dx, 0), QStringLiteral("Ziehen 1"));
    EXPECT_EQ(e.component(summary, 0).rect, kGesamt.translated(10, 0)) << "a drag";
    EXPECT_TRUE(e.isModified());
    step();

    // The top would go from 2 to -3 and is held at 0, while the left edge stays at 110.
    EXPECT_TRUE(e.moveSelected({0, -5}));
    EXPECT_EQ(e.component(summary, 0).rect, QRectF(110, 0, 40, 5)) << "never above its band";
    step();
    EXPECT_TRUE(e.resizeSelected({2, 1}));
    EXPECT_EQ(e.component(summary, 0).rect, QRectF(110, 0, 42, 6));
    step();

    ComponentProperties p = e.component(summary, 0);
    p.text = QStringLiteral("Gesamtsumme");
    p.font.bold = false;
    EXPECT_TRUE(e.setComponent(summary, 0, p));
    EXPECT_FALSE(e.setComponent(summary, 0, p)) << "no change, no step";
    step();

    // The summary held four components, so the new one gets index 4. It refers to the first field
    // of the report's own pipeline and becomes the selection, which is why removeSelected() below
    // takes away this one.
    const int added = e.addComponent(summary, NewElement::Field);
    ASSERT_EQ(added, 4);
    EXPECT_EQ(e.component(summary, added).ref, (FieldRef{QStringLiteral("Daten"), QStringLiteral("Art")}));
    EXPECT_EQ(e.selection(), (Selection{Selection::Target::Component, summary, added}));
    step();
    EXPECT_TRUE(e.removeSelected());
    EXPECT_EQ(e.edited().body.summary->components.size(), 4u);
    step();

    EXPECT_FALSE(e.canAddBand(BandKind::Title)) << "the report has one";
    // The new group starts on Art like the existing one, so two headers have the same name until
    // its field is changed. A footer comes with the header: after the header is removed,
    // "Gruppenfuß Nummer" is still there to be removed too.
    const int header = e.addBand(BandKind::GroupHeader);
    EXPECT_EQ(e.bandName(header), QStringLiteral("Gruppenkopf Art"));
    EXPECT_EQ(e.edited().body.groups.size(), 2u);
    step();
    EXPECT_TRUE(e.setGroupField(header, QStringLiteral("Nummer")));
    EXPECT_EQ(e.bandName(header), QStringLiteral("Gruppenkopf Nummer"));
    step();
    EXPECT_TRUE(e.removeSelected());
    step();
    e.select({Selection::Target::Band, bandNamed(e, QStringLiteral("Gruppenfuß Nummer")), -1});
    EXPECT_TRUE(e.removeSelected());
    EXPECT_EQ(e.edited().body.groups.size(), 1u) << "the group goes with its last band";
    step();
    EXPECT_TRUE(e.setBandHeight(bandNamed(e, QStringLiteral("Detail")), 20));
    step();

    // Saving clears the modified state but keeps the undo history. Each undo after it leaves the
    // saved state, so the editor counts as modified again.
    e.save();
    EXPECT_FALSE(e.isModified());
    EXPECT_TRUE(readTemplate(vorlage(QStringLiteral("Bestandsliste.rtm"))) == e.edited());

    // The last copy equals the current state and is no target for an undo. Of the 12 copies 11
    // remain, one for each edit.
    states.pop_back();
    while (e.canUndo()) {
        e.undo();
        EXPECT_TRUE(e.isModified());
        // Stops the test before back() is called on an empty vector, should there be more undo
        // steps than copies. Too few steps show up after the loop as copies left over.
        ASSERT_FALSE(states.empty());
        EXPECT_TRUE(e.edited() == states.back()) << states.size();
        states.pop_back();
    }
    EXPECT_TRUE(states.empty());
}

// Each case types one text into one input and checks all three values, so an input that changes a
// neighbouring property fails as well. The template starts with angle 90, 4 columns and 3 rows.
TEST_F(Editor, ContextMenuInputsTakeOnlyWholeNumbers)
{
    struct Case
    {
        int component; // 0 the rotated label, 1 the grid of the grid template
        void (*input)(TemplateEditor&, const QString&);
        const char* text;
        int angle;
        int cols;
        int rows;
    };
    // These lambdas must not capture anything, or they would not convert to the plain function
    // pointer in Case.
    const auto angle = [](TemplateEditor& e, const QString& t) { e.angleInput(t); };
    const auto cols = [](TemplateEditor& e, const QString& t) { e.colCountInput(t); };
    const auto rows = [](TemplateEditor& e, const QString& t) { e.rowCountInput(t); };
    // Blanks around a number are ignored, and text that is no whole number leaves the value alone.
    // Counts below 1 become 1, as "0" columns and "-2" rows show, while 0 is a valid angle.
    const Case cases[] = {
        {0, angle, "45", 45, 4, 3},     {0, angle, " 0 ", 0, 4, 3},     {0, angle, "neunzig", 90, 4, 3},
        {0, angle, "4.5", 90, 4, 3},    {0, angle, "", 90, 4, 3},        {1, cols, "0", 90, 1, 3},
        {1, cols, "vier", 90, 4, 3},    {1, cols, "6", 90, 6, 3},        {1, rows, " 7 ", 90, 4, 7},
        {1, rows, "-2", 90, 4, 1},      {1, rows, "", 90, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh editor for each case lets canUndo() speak for this one input.
        TemplateEditor e = editorFor(reporttest::fixture(QStringLiteral("Gitter.rtm")));
        const QRectF box = e.component(0, 0).rect;
        // The inputs take no index: they act on the selected component.
        e.select({Selection::Target::Component, 0, c.component});
        c.input(e, QString::fromUtf8(c.text));
        const ComponentProperties label = e.component(0, 0);
        const ComponentProperties grid = e.component(0, 1);
        EXPECT_EQ(label.angle, c.angle);
        EXPECT_EQ(grid.colCount, c.cols);
        EXPECT_EQ(grid.rowCount, c.rows);
        const bool changed = c.angle != 90 || c.cols != 4 || c.rows != 3;
        EXPECT_EQ(e.canUndo(), changed);
        EXPECT_EQ(label.rect != box, c.angle != 90) << "the label's box follows its angle";
    }
    TemplateEditor e = editorFor(reporttest::fixture(QStringLiteral("Gitter.rtm")));
    e.select({Selection::Target::Component, 0, 0});
    // The table cannot tell whether "neunzig" was read as 90, since the angle is 90 already; the
    // returned false settles it. The result says whether the text was accepted and not whether
    // something changed, so "90" returns true.
    EXPECT_FALSE(e.angleInput(QStringLiteral("neunzig"))) << "is reported";
    EXPECT_TRUE(e.angleInput(QStringLiteral("90")));
}

TEST_F(Editor, ALinesEndsFollowItsBox)
{
    TemplateEditor e = editorFor(vorlage(QStringLiteral("Bestandsliste.rtm")));
    ASSERT_EQ(e.component(0, 2).kind, ComponentKind::Line);
    // A box of height 0 gives a horizontal line: from x 10 to 10 + 100, at y 5.
    e.setRect(0, 2, QRectF(10, 5, 100, 0));
    EXPECT_EQ(e.component(0, 2).line, QLineF(10, 5, 110, 5));
    ComponentProperties p = e.component(0, 2);
    // This line rises from the bottom left to the top right of its box, so the test also covers
    // that a new box keeps the direction.
    p.line = QLineF(0, 20, 10, 0);
    p.rect = QRectF(0, 0, 10, 20);
    e.setComponent(0, 2, p);
    // Both ends keep their corners: the start goes to the bottom left (5, 5 + 10) and the end to
    // the top right (5 + 20, 5).
    e.setRect(0, 2, QRectF(5, 5, 20, 10));
    EXPECT_EQ(e.component(0, 2).line, QLineF(5, 15, 25, 5));
}

TEST_F(Editor, NewElementsTakeTheReportsFontAndOfferedNames)
{
    m_program.writeFile(QStringLiteral("Reports/Leer.rtm"),
                        R"(<report font="Liberation Serif" size="9" pipeline="Daten"><detail height="5"/></report>)");
    TemplateEditor e = editorFor(vorlage(QStringLiteral("Leer.rtm")));
    const int text = e.addComponent(0, NewElement::Text);
    EXPECT_EQ(e.component(0, text).font, (FontSpec{QStringLiteral("Liberation Serif"), 9}));
    const int grid = e.addComponent(0, NewElement::SimpleGrid);
    // The grid is sized in screen pixels but stored in millimetres: at 96 dots per inch, 100
    // pixels are about 26.46. Reading the screen's own resolution keeps the test independent of
    // the machine.
    const double side = 100 * 25.4 / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    EXPECT_NEAR(e.component(0, grid).rect.width(), side, 0.05) << "100 screen pixels";
    const int variable = e.addComponent(0, NewElement::Variable);
    EXPECT_TRUE(e.setVariableKind(0, variable, VariableComponent::Kind::Sum));
    EXPECT_EQ(e.component(0, variable).ref, (FieldRef{QStringLiteral("Daten"), QStringLiteral("Art")}));
    // The name is matched without regard to case and stored in the pipeline's own spelling. The
    // field moves to the new pipeline's first one, since Variablen has no Art.
    EXPECT_TRUE(e.setPipeline(0, variable, QStringLiteral("variablen")));
    EXPECT_EQ(e.component(0, variable).ref, (FieldRef{QStringLiteral("Variablen"), QStringLiteral("Jahr")}));
    EXPECT_FALSE(e.setPipeline(0, text, QStringLiteral("Variablen"))) << "a text reads no pipeline";

    // With no pipelines offered, a field has nothing to refer to. The refused addition returns -1
    // and must not leave an undo step.
    TemplateEditor ohne(readTemplate(vorlage(QStringLiteral("Leer.rtm"))), {});
    EXPECT_FALSE(ohne.canAdd(NewElement::Field));
    EXPECT_EQ(ohne.addComponent(0, NewElement::Field), -1);
    EXPECT_FALSE(ohne.canAddBand(BandKind::GroupHeader)) << "nothing to group on";
    EXPECT_FALSE(ohne.canUndo());
}

// Builds a template by edits alone, saves it and compares it with a handwritten one, first as data
// and then as printed pages. Attributes left out of the handwritten text have to match the
// editor's defaults.
TEST_F(Editor, ATemplateBuiltInTheDesignerPrintsLikeTheSameWrittenByHand)
{
    m_program.writeFile(QStringLiteral("Reports/Entwurf.rtm"), R"(<report pipeline="Daten"/>)");
    TemplateEditor e = editorFor(vorlage(QStringLiteral("Entwurf.rtm")));
    // Changes a copy of the properties and hands it back as one edit. A failed ASSERT_TRUE leaves
    // only this lambda; the test itself runs on.
    const auto set = [&](int band, int index, auto change) {
        ComponentProperties p = e.component(band, index);
        change(p);
        ASSERT_TRUE(e.setComponent(band, index, p));
    };

    int title = e.addBand(BandKind::Title);
    e.setBandHeight(title, 12);
    int c = e.addComponent(title, NewElement::Text);
    set(title, c, [](ComponentProperties& p) {
        p.text = QStringLiteral("Bestandsliste");
        p.font.size = 14;
        p.font.bold = true;
        p.rect = QRectF(0, 0, 110, 7);
    });
    c = e.addComponent(title, NewElement::Line);
    e.setRect(title, c, QRectF(0, 11, 175, 0));
    int detail = e.addBand(BandKind::Detail);
    e.setBandHeight(detail, 5);
    c = e.addComponent(detail, NewElement::Field);
    set(detail, c, [](ComponentProperties& p) {
        p.ref.field = QStringLiteral("Nummer");
        p.rect = QRectF(5, 0, 40, 5);
    });
    c = e.addComponent(detail, NewElement::Field);
    set(detail, c, [](ComponentProperties& p) {
        p.ref.field = QStringLiteral("Anzahl");
        p.alignment = Qt::AlignRight | Qt::AlignTop;
        p.rect = QRectF(140, 0, 35, 5);
    });
    const int summary = e.addBand(BandKind::Summary);
    e.setBandHeight(summary, 40);
    c = e.addComponent(summary, NewElement::Variable);
    // As a sum the variable already refers to the pipeline Daten, so only its field has to be
    // changed below.
    e.setVariableKind(summary, c, VariableComponent::Kind::Sum);
    set(summary, c, [](ComponentProperties& p) {
        p.ref.field = QStringLiteral("Anzahl");
        p.rect = QRectF(140, 2, 35, 5);
        p.alignment = Qt::AlignRight | Qt::AlignTop;
    });
    c = e.addComponent(summary, NewElement::SimpleGrid);
    // Reaches the grid only because addComponent() has just selected it; another selection in
    // between would send the 4 elsewhere.
    e.colCountInput(QStringLiteral("4"));
    e.setRect(summary, c, QRectF(20, 10, 80, 25));
    // The footer's height and its variable's box are left at their defaults, which the handwritten
    // template spells out as 10 and 30 by 5.
    const int footer = e.addBand(BandKind::PageFooter);
    c = e.addComponent(footer, NewElement::Variable);
    e.setVariableKind(footer, c, VariableComponent::Kind::PageOfPages);
    e.save();

    m_program.writeFile(QStringLiteral("Reports/Hand.rtm"), R"(
        <report pipeline="Daten">
          <title height="12">
            <text left="0" top="0" width="110" height="7" size="14" bold="true">Bestandsliste</text>
            <line x1="0" y1="11" x2="175" y2="11"/>
          </title>
          <detail height="5">
            <field field="Nummer" left="5" width="40" height="5"/>
            <field field="Anzahl" left="140" width="35" height="5" align="right"/>
          </detail>
          <summary height="40">
            <variable kind="sum" field="Anzahl" left="140" top="2" width="35" height="5" align="right"/>
            <simpleGrid left="20" top="10" width="80" height="25" colCount="4"/>
          </summary>
          <pageFooter height="10">
            <variable kind="pageOfPages" width="30" height="5"/>
          </pageFooter>
        </report>)");

    // Both templates are read back from disk, so the comparison also covers what save() wrote.
    const Template designed = readTemplate(vorlage(QStringLiteral("Entwurf.rtm")));
    const Template hand = readTemplate(vorlage(QStringLiteral("Hand.rtm")));
    EXPECT_TRUE(designed == hand);
    const QDateTime time(QDate(2011, 3, 10), QTime(8, 0));
    // One fixed print time for both runs keeps the clock from causing a difference between the
    // pages.
    report.setPrintTime(time);
    const auto pages = reporttest::pageImages(*report.generate(designed));
    // Two empty lists would also compare equal, so the page count is checked first.
    EXPECT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages == reporttest::pageImages(*report.generate(hand)));
}
