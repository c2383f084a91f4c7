// The two own components: rotated labels and simple grids.
#include "ReportTesting.h"

#include "platform/report/Measure.h"
#include "platform/report/Report.h"
#include "platform/report/RotatedLabel.h"
#include "platform/report/SimpleGrid.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

using reporttest::commandsOf;
using reporttest::fixture;

TEST(RotatedLabel, LayoutWalksTheRotatedCornersAndMovesTheBoxToTheCorner)
{
    struct Case
    {
        int angle;
        QSize box;
        QPoint origin;
    };
    // Text block 50 x 10; the integer geometry widens right and bottom edges by one.
    const Case cases[] = {
        {0, {51, 11}, {0, 0}},    // like a plain label
        {90, {11, 51}, {0, 50}},  // upwards: as wide as the text is high
        {180, {51, 11}, {50, 10}},
        {270, {11, 51}, {10, 0}}, // downwards
        {45, {43, 43}, {0, 35}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        // The corners turn about the text's top left corner, then the box moves so that its
        // smallest x and y are 0. At 90 the corner (50, 0) goes to (0, -50), so the origin becomes
        // (0, 50) and the box is 10 + 1 wide and 50 + 1 high. At 45 the corners span 0 to 42
        // across and -35 to 7 down, which gives 43 x 43 and the origin (0, 35).
        const RotatedTextLayout layout = rotatedTextLayout(QRect(0, 0, 50, 10), c.angle);
        EXPECT_EQ(layout.box, QRect(QPoint(0, 0), c.box));
        EXPECT_EQ(layout.origin, c.origin);
    }
    EXPECT_EQ(rotatedTextLayout(QRect(7, 3, 50, 10), 90).origin, QPoint(7, 53)) << "relative to the text's corner";
}

TEST(RotatedLabel, UprightTextStartsByItsAlignment)
{
    struct Case
    {
        int angle;
        Qt::Alignment alignment;
        int startY;
    };
    // Origin Y 50, box 60 high, text 50 wide.
    const Case cases[] = {
        {90, Qt::AlignLeft, 50},  {90, Qt::AlignHCenter, 55}, {90, Qt::AlignRight, 60},
        {270, Qt::AlignRight, 60}, {0, Qt::AlignRight, 50},   {45, Qt::AlignHCenter, 50},
    };
    // At 90 and 270 the room left over, 60 - 50 = 10, moves the start: centred by 5 to 55, right
    // by 10 to 60. At 0 and 45 the alignment changes nothing and the origin's 50 comes back.
    for (const Case& c : cases)
        EXPECT_EQ(rotatedTextStartY(c.angle, c.alignment, 50, 60, 50), c.startY) << c.angle << " " << int(c.alignment);
}

TEST(RotatedLabel, AutoSizeFitsTheRotatedCaptionAndAngleInputIgnoresText)
{
    // Starts at 1 x 1 so that a size fitted to the caption cannot be mistaken for the initial one.
    TRotatedLabel label(QRectF(5, 5, 1, 1));
    label.setFont(report::reportFont(QStringLiteral("Liberation Sans"), 10, false, false, false));
    label.setCaption(QStringLiteral("Leerlaufdrehzahl"));
    const QRect text = measureRotatedCaption(label.Font(), label.Caption(), report::referenceDevice());
    const double dpm = report::referenceDotsPerMm();

    label.AngleEingeben(QStringLiteral(" 90 "));
    EXPECT_EQ(label.Angle(), 90);
    // Upright, width and height change places. The extra dot is the same widening as in the
    // layout, and dividing by the dots per millimetre gives the label's unit.
    EXPECT_DOUBLE_EQ(label.rect().width(), (text.height() + 1) / dpm);
    EXPECT_DOUBLE_EQ(label.rect().height(), (text.width() + 1) / dpm);
    EXPECT_EQ(label.rect().topLeft(), QPointF(5, 5));

    // Text that is no number returns false and leaves the angle as it was.
    EXPECT_FALSE(label.AngleEingeben(QStringLiteral("neunzig")));
    EXPECT_EQ(label.Angle(), 90);

    // Has to come before setAngle(0), which would otherwise fit the box to the level caption.
    label.setAutoSize(false);
    label.setAngle(0);
    EXPECT_DOUBLE_EQ(label.rect().width(), (text.height() + 1) / dpm) << "without AutoSize the size stays";
}

TEST(RotatedLabel, OnlyOutlineFontsAreDrawn)
{
    // addApplicationFont returns -1 when the font cannot be loaded, and then there would be no
    // family to take below.
    const int id = QFontDatabase::addApplicationFont(fixture(QStringLiteral("Rasterschrift.bdf")));
    ASSERT_GE(id, 0);
    const QString raster = QFontDatabase::applicationFontFamilies(id).first();
    for (const auto& [family, drawn] : {std::pair{QStringLiteral("Liberation Sans"), true}, std::pair{raster, false}}) {
        SCOPED_TRACE(family.toStdString());
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TDrawRotatedText(QRectF(5, 5, 20, 20), QFont(family, 12), Qt::black, Qt::AlignLeft, QStringLiteral("AAA"), 90,
                         Qt::yellow, false)
            .draw(painter, image.logicalDpiX() / 25.4);
        painter.end();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += image.pixel(x, y) != qRgb(255, 255, 255);
        // For the bitmap font the image must stay white throughout: neither glyphs nor the yellow
        // passed above may show.
        EXPECT_EQ(inked > 0, drawn);
    }
}

TEST(SimpleGrid, GeometrySnapsTheAreaToWholeCells)
{
    struct Case
    {
        QSize extent;
        int pen;
        int cols;
        int rows;
        QRect area;
        int cellWidth;
        int cellHeight;
    };
    // The usable width is extent - 1 - 2 * (pen / 2), rounded down to a multiple of the columns.
    // With pen 1 that is 101, so 4 cells of 25; with pen 3 it is 102 - 1 - 2 = 99, so 4 cells of
    // 24. An extent of 0 leaves -1, which rounds down to -4 while the cell stays at 1.
    const Case cases[] = {
        {{102, 80}, 1, 4, 3, {0, 0, 100, 78}, 25, 26}, // an area 101 wide with 4 columns is drawn 100 wide
        {{102, 80}, 3, 4, 3, {1, 1, 96, 75}, 24, 25},  // a wide pen insets the area by half its width
        {{102, 80}, 2, 4, 1, {1, 1, 96, 77}, 24, 77},
        {{3, 3}, 1, 5, 1, {0, 0, 0, 2}, 1, 2},         // narrower than its columns: cells of one dot
        {{0, 0}, 1, 4, 4, {0, 0, -4, -4}, 1, 1},
        {{50, 50}, 1, 0, -3, {0, 0, 49, 49}, 49, 49},  // counts below 1 are 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.extent.width() << "x" << c.extent.height() << " pen " << c.pen);
        const SimpleGridGeometrie g = simpleGridGeometrie(c.extent, c.pen, c.cols, c.rows);
        EXPECT_EQ(g.bereich, c.area);
        EXPECT_EQ(g.zellenBreite, c.cellWidth);
        EXPECT_EQ(g.zellenHoehe, c.cellHeight);
        const int cols = std::max(1, c.cols);
        const int rows = std::max(1, c.rows);
        // A row of n cells needs n + 1 lines. The check also keeps last() from running on an empty
        // list.
        ASSERT_EQ(g.senkrechte.size(), cols + 1);
        ASSERT_EQ(g.waagerechte.size(), rows + 1);
        const int left = c.area.left();
        const int top = c.area.top();
        // The lines follow cell size times count, not the area's edge. The two differ where cells
        // are held at one dot: for 3 x 3 with five columns the last line lies at x = 5 while the
        // area is 0 wide.
        EXPECT_EQ(g.senkrechte.last(), QLine(left + cols * c.cellWidth, top, left + cols * c.cellWidth, top + rows * c.cellHeight));
        EXPECT_EQ(g.waagerechte.last(), QLine(left, top + rows * c.cellHeight, left + cols * c.cellWidth, top + rows * c.cellHeight));
    }
}

TEST(SimpleGrid, CountsStayAtLeastOneAndInputThatIsNoNumberIsIgnored)
{
    TSimpleGrid grid(QRectF(0, 0, 20, 20));
    grid.setColCount(0);
    EXPECT_EQ(grid.ColCount(), 1);
    grid.ColCountEingeben(QStringLiteral("4"));
    grid.RowCountEingeben(QStringLiteral("3"));
    // Neither a word nor an empty string is a number, so the counts of 4 and 3 stay.
    grid.ColCountEingeben(QStringLiteral("vier"));
    grid.RowCountEingeben(QString());
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.RowCount(), 3);
    // This is a number, so it is taken and raised to 1 like the 0 above.
    grid.RowCountEingeben(QStringLiteral("-2"));
    EXPECT_EQ(grid.RowCount(), 1);
}

TEST(SimpleGrid, TemplateGridOfFourByThreeDrawsFiveVerticalAndFourHorizontalLines)
{
    report::Report report(fixture(QStringLiteral("Gitter.rtm")));
    report.loadTemplate();
    const auto document = report.generate();
    const auto grids = commandsOf<TDrawSimpleGrid>(*document, 0);
    ASSERT_EQ(grids.size(), 1u);
    const TDrawSimpleGrid& grid = *grids.front();
    EXPECT_EQ(grid.rect(), QRectF(30, 20, 80, 30)) << "placed by the page margins";
    // The number of lines must not depend on the resolution, and the last lines must stay inside
    // the box: at 96 dpi, 80 x 30 mm come to 302 x 113 dots.
    for (double dpm : {96 / 25.4, 600 / 25.4, 1200 / 25.4}) {
        SCOPED_TRACE(dpm);
        const SimpleGridGeometrie g = grid.geometrie(dpm);
        EXPECT_EQ(g.senkrechte.size(), 5);
        EXPECT_EQ(g.waagerechte.size(), 4);
        EXPECT_LE(g.senkrechte.last().x1(), qRound(80 * dpm));
        EXPECT_LE(g.waagerechte.last().y1(), qRound(30 * dpm));
    }

    const auto labels = commandsOf<TDrawRotatedText>(*document, 0);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels.front()->Angle(), 90);
    EXPECT_GT(labels.front()->rect().height(), labels.front()->rect().width()) << "an upright heading";
}

TEST(RotatedLabel, AFieldLabelPrintsEachRecordsValueUprightInItsOwnBox)
{
    QTemporaryDir dir;
    // Record r has the date 4 March 2024 plus r days, handed over as a QDate so that the
    // template's format decides how it prints.
    report::CallbackPipeline daten(QStringLiteral("Daten"), {QStringLiteral("Kennzeichen"), QStringLiteral("Datum")}, 2,
                                   [](int r, const QString& feld) -> QVariant {
                                       if (feld == QLatin1String("Datum"))
                                           return QDate(2024, 3, 4 + r);
                                       return r == 0 ? QStringLiteral("S-AB 123") : QStringLiteral("B-X 9");
                                   });
    // Each record fills a column 8 wide with two labels of 4 side by side, the second one starting
    // at 4.
    report::Report report(reporttest::writeTemplate(dir.path(), QStringLiteral("Spalten.rtm"), QStringLiteral(R"(
        <report pipeline="Daten" columns="2" columnWidth="8">
          <detail height="30">
            <rotatedLabel angle="90" field="Kennzeichen" width="4" height="25" align="right"/>
            <rotatedLabel angle="90" field="Datum" format="dd.MM.yy" left="4" width="4" height="25"/>
          </detail>
        </report>)")));
    report.addPipeline(daten);
    report.loadTemplate();
    const auto document = report.generate();
    const auto labels = commandsOf<TDrawRotatedText>(*document, 0);
    ASSERT_EQ(labels.size(), 4u);
    QStringList texte;
    for (const TDrawRotatedText* label : labels) {
        texte << label->text();
        EXPECT_EQ(label->Angle(), 90);
        EXPECT_EQ(label->rect().size(), QSizeF(4, 25)) << "the box stays as the template sets it";
    }
    EXPECT_EQ(texte, QStringList({"S-AB 123", "04.03.24", "B-X 9", "05.03.24"}));
    // Indexes 0 and 2 are the same label for the first and second record, so they lie one column
    // width apart.
    EXPECT_DOUBLE_EQ(labels[2]->rect().left() - labels[0]->rect().left(), 8.0);
}
