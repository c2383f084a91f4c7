/*
 * Drives a ui::DbGrid bound through a db::DataSource to an in-memory table and checks what a user
 * would see: texts, widths, colours, tooltips, sort marks and the focused row. The fixture's SetUp
 * creates an empty table; each test then fills it, hands the grid its columns and data source and,
 * where layout or reading matters, shows it before checking. Row i holds the name numbered n + 1 -
 * i, so a name tells which row it came from. Reads are counted in the table itself, which lets
 * tests limit how many rows a view may fetch. Model rows count from 0, record numbers from 1.
 */
#include "platform/db/Database.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Installation.h"
#include "platform/db/Table.h"
#include "platform/ui/Application.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/TestPresenter.h"
#include "support/GanzeWerte.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QScrollBar>
#include <QTest>

namespace {

// A table that counts the rows read from it.
class ZaehlendeTabelle : public db::Table
{
public:
    using db::Table::Table;
    // Counts calls, not different rows: a row fetched twice counts twice. It is not reset by the
    // class, so tests compare against a limit or take the difference from an earlier reading.
    int gelesen = 0;

protected:
    void fetchRow(int pos, db::Record& into) override
    {
        // Counting comes before the base class reads, so every fetch through this override is
        // included, whoever asked for it.
        ++gelesen;
        db::Table::fetchRow(pos, into);
    }
};

// The in-memory table "Liste" with rows 1..n: Name "Name " + (n + 1 - i) six digits wide (so that
// the names run backwards), Nummer i % 7, Geloescht every tenth row; index ixNummerAb on Nummer,
// descending.
class DbGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The font the programs draw with: widths are measured as the user sees them.
        ui::setupFont();
        // The folder has to exist before Open. The table is created last, as it lives in the
        // opened database.
        db::createDataFolder(dir.datenPath(), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        database.Open(dir.datenPath());
        db::TableDef def;
        def.name = QStringLiteral("Liste");
        const auto spalte = [](const char* name, db::FieldType type, int size = 0) {
            db::ColumnDef c;
            c.name = QString::fromLatin1(name);
            c.type = type;
            c.size = size;
            return c;
        };
        def.columns = {spalte("ID", db::FieldType::AutoInc), spalte("Name", db::FieldType::String, 30),
                       spalte("Nummer", db::FieldType::Integer), spalte("Geloescht", db::FieldType::Boolean)};
        // The descending index makes the order of Nummer run 6, 5, ... 0, which the header click
        // test relies on for its sort indicator.
        def.indexes = {{.name = QString(), .fields = {QStringLiteral("ID")}, .primary = true},
                       {.name = QStringLiteral("ixNummerAb"), .fields = {QStringLiteral("Nummer")}, .descending = true}};
        liste.CreateTable(def);
    }

    // Inserts n rows past the table object and only then opens it, so the table sees them all. n
    // must be at least 1: the recursion starts with row 1 whatever n is, so 0 would still give one
    // row. With n = 5, row 2 gets "Name 000004" and Nummer 2.
    void fuellen(int n)
    {
        // arg(n) fills only the lowest numbered marker, %1, in both its places; printf's %06d and
        // the modulo signs reach SQL unchanged.
        database.ExecuteDirect(QStringLiteral("INSERT INTO Memory.Liste (Name, Nummer, Geloescht) "
                                              "WITH RECURSIVE z(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM z WHERE i < %1) "
                                              "SELECT printf('Name %06d', %1 + 1 - i), i % 7, i % 10 = 0 FROM z")
                                   .arg(n));
        liste.Open();
    }

    // The fixed size bounds how many rows fit in view, on which the read limits depend. Processing
    // events lets layout and painting take place before a test looks at widths or at the read
    // counter.
    void zeigen()
    {
        grid.resize(600, 400);
        grid.show();
        QApplication::processEvents();
    }

    // Asks the model directly, so it also works for a grid that was never shown and for rows out
    // of view. Row and column both count from 0.
    QString text(int row, int column) { return grid.gridModel().index(row, column).data().toString(); }

    // n rows shown, the names' column fitted to its values.
    void namenAngepasstZeigen(int n)
    {
        // The order matters to the tests that count: the rows exist before the grid gets its data
        // source, so the first showing already measures all of them.
        fuellen(n);
        QList<ui::DbGridColumn> s = spalten;
        s[0].fitToValues = true;
        grid.setColumns(s);
        grid.setDataSource(&DS);
        zeigen();
    }

    // Whether the cell's text fits its column's width.
    bool ganz(int row, int column)
    {
        // The option takes font and style from the viewport, so the size hint is measured with the
        // font the grid currently has.
        QStyleOptionViewItem option;
        option.initFrom(grid.viewport());
        // The cell's own rectangle: the column less its grid line.
        const QModelIndex index = grid.gridModel().index(row, column);
        return grid.itemDelegate()->sizeHint(option, index).width() <= grid.visualRect(index).width();
    }

    // Clicks the middle of the section, away from its edges, where a header takes a press as the
    // start of resizing. The section's viewport position allows for sideways scrolling, and the
    // click goes to the header's viewport because that is the widget receiving mouse events.
    void kopfKlicken(int column)
    {
        QHeaderView* kopf = grid.horizontalHeader();
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(column) + kopf->sectionSize(column) / 2, kopf->height() / 2));
    }

    // The order of these members counts: each is built after those it refers to and destroyed
    // before them. The grid goes first, then DS, liste and database, so no pointer outlives its
    // target.
    ui::TestPresenter presenter;
    TempProgramDir dir;
    db::Database database;
    // The name must match both the definition in SetUp and Memory.Liste in the SQL of fuellen.
    ZaehlendeTabelle liste{database, QStringLiteral("Liste"), db::Storage::Memory};
    db::DataSource DS{&liste};
    ui::DbGrid grid;
    // Tests address these columns by position. 0 sorts by its own field, 1 through the descending
    // index, 2 is not sortable, and 3 claims to be sortable but names a field the table lacks, to
    // provoke the warning. The list is const; a test that needs other settings changes a copy.
    const QList<ui::DbGridColumn> spalten{
        {.caption = QStringLiteral("Name"), .fieldName = QStringLiteral("Name"), .sortable = true},
        {.caption = QStringLiteral("Nummer"), .fieldName = QStringLiteral("Nummer"), .alignment = Qt::AlignRight,
         .sortable = true, .sortIndex = QStringLiteral("ixNummerAb")},
        {.caption = QStringLiteral("ID"), .fieldName = QStringLiteral("ID")},
        {.caption = QStringLiteral("Fehler"), .fieldName = QStringLiteral("ID"), .sortable = true, .sortFields = QStringLiteral("Gibtsnicht")},
    };
};

} // namespace

TEST_F(DbGridTest, HundredThousandRowsOpenAndScrollToTheEndReadingOnlyWhatIsShown)
{
    // Filling happens before the timer starts, so the time limit covers the grid's work and not
    // the insert.
    fuellen(100000);
    QElapsedTimer uhr;
    uhr.start();
    grid.setColumns(spalten);
    grid.setDataSource(&DS);
    zeigen();
    EXPECT_EQ(grid.gridModel().rowCount(), 100000);
    EXPECT_LT(liste.gelesen, 200);
    EXPECT_EQ(text(0, 0), QStringLiteral("Name 100000"));

    grid.setFocus();
    // Ctrl+End moves to the last row, record 100000, whose name is number 100000 + 1 - 100000 = 1.
    // The limit on reads grows only from 200 to 400, so the rows passed over must not be fetched.
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(liste.RecNo(), 100000);
    EXPECT_EQ(liste.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Name 000001"));
    EXPECT_EQ(grid.currentIndex().row(), 99999);
    // rowAt gives -1 below the last row, so this also proves that no empty space is left under it.
    EXPECT_EQ(grid.rowAt(grid.viewport()->height() - 1), 99999) << "the last row is in view";
    EXPECT_LT(liste.gelesen, 400);
    EXPECT_LT(uhr.elapsed(), 5000);
}

TEST_F(DbGridTest, FocusedRowAndCurrentRecordFollowEachOther)
{
    fuellen(50);
    int gescrollt = 0;
    // Counts cursor moves, to tell them from mere reads of rows for painting.
    liste.AfterScroll = [&](db::DataSet&) { ++gescrollt; };
    grid.setColumns(spalten);
    grid.setDataSource(&DS);
    zeigen();
    EXPECT_EQ(gescrollt, 0) << "reading rows for the view moves no cursor";

    // First the table leads and the grid follows, record 40 being row 39; then the grid leads and
    // row 4 becomes record 5. The count of 2 afterwards means one scroll for each move: neither
    // side echoes the change back as another one.
    liste.SetRecNo(40);
    EXPECT_EQ(grid.currentIndex().row(), 39);
    EXPECT_GE(grid.rowAt(grid.viewport()->height() - 1), 39);
    grid.setCurrentIndex(grid.gridModel().index(4, 1));
    EXPECT_EQ(liste.RecNo(), 5);
    EXPECT_EQ(gescrollt, 2);

    // The posted record becomes the 51st, so both the row count and the focused row must follow
    // without the grid being told.
    liste.Append();
    liste.FieldByName(QStringLiteral("Name")) = QStringLiteral("Neu");
    liste.Post();
    EXPECT_EQ(grid.gridModel().rowCount(), 51);
    EXPECT_EQ(grid.currentIndex().row(), 50);
    EXPECT_EQ(text(50, 0), QStringLiteral("Neu"));
    liste.Close();
    EXPECT_EQ(grid.gridModel().rowCount(), 0);
}

// The record being edited shows what was typed into it at once, through the column's own text too;
// cancelling shows the stored values again. The other rows stay as stored.
TEST_F(DbGridTest, EditedRecordShowsItsValuesAsEdited)
{
    fuellen(5);
    QList<ui::DbGridColumn> s = spalten;
    // The null check comes first so that an empty number shows as nothing instead of "nein".
    s[1].text = [](const db::Field& f) { return f.IsNull() ? QString() : f.AsInteger() == 1 ? QStringLiteral("ja") : QStringLiteral("nein"); };
    grid.setColumns(s);
    grid.setDataSource(&DS);
    zeigen();
    liste.SetRecNo(3);
    EXPECT_EQ((QStringList{text(2, 0), text(2, 1)}), (QStringList{QStringLiteral("Name 000003"), QStringLiteral("nein")}));

    // Nummer goes from 3 to 1, which turns the column's text from "nein" to "ja". The neighbouring
    // rows are checked because the edit values must not be used for any row but the current one.
    liste.Edit();
    liste.FieldByName(QStringLiteral("Name")) = QStringLiteral("Geändert");
    liste.FieldByName(QStringLiteral("Nummer")) = 1;
    EXPECT_EQ((QStringList{text(2, 0), text(2, 1)}), (QStringList{QStringLiteral("Geändert"), QStringLiteral("ja")}));
    EXPECT_EQ(text(1, 0), QStringLiteral("Name 000004"));
    EXPECT_EQ(text(3, 0), QStringLiteral("Name 000002"));

    liste.Cancel();
    EXPECT_EQ((QStringList{text(2, 0), text(2, 1)}), (QStringList{QStringLiteral("Name 000003"), QStringLiteral("nein")}));
}

TEST_F(DbGridTest, ColumnTextsRowColourAndHiddenColumns)
{
    fuellen(20);
    QList<ui::DbGridColumn> s = spalten;
    s[1].text = [](const db::Field& f) { return f.AsInteger() == 1 ? QStringLiteral("ja") : QStringLiteral("nein"); };
    s[2].visible = false;
    grid.setColumns(s);
    // An invalid QColor means no colour of its own: row 9 is record 10, a tenth row, and gets the
    // colour, while row 8 must return no background at all.
    grid.gridModel().setRowColor([](const db::DataSet& ds) {
        return ds.FieldByName(QStringLiteral("Geloescht")).AsBoolean() ? QColor(255, 128, 128) : QColor();
    });
    grid.setDataSource(&DS);
    EXPECT_EQ(text(0, 1), QStringLiteral("ja"));
    EXPECT_EQ(text(1, 1), QStringLiteral("nein"));
    // A hidden column keeps its position, so indexes of the columns behind it do not shift.
    EXPECT_TRUE(grid.isColumnHidden(2));
    EXPECT_EQ(grid.gridModel().index(9, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 128, 128));
    EXPECT_FALSE(grid.gridModel().index(8, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(grid.gridModel().headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nummer"));
    EXPECT_FALSE(grid.gridModel().flags(grid.gridModel().index(0, 0)).testFlag(Qt::ItemIsEditable));
}

// Whatever the font's size, a column fitted to its values shows them and its caption uncut, and one with
// minimum characters keeps room for them (digits and capitals of average width) while its values are short.
TEST_F(DbGridTest, ColumnsFittedToTheirValuesCutNoneAtAnyFontSize)
{
    fuellen(3);
    QList<ui::DbGridColumn> s = spalten;
    s[0].fitToValues = true;
    s[1].fitToValues = true;
    s[1].minimumCharacters = 17;
    grid.setColumns(s);
    grid.setDataSource(&DS);
    zeigen();
    for (const int punkte : {9, 11, 14}) {
        QFont schrift = grid.font();
        schrift.setPointSize(punkte);
        grid.setFont(schrift);
        // The header gets the font separately, as captions are measured below with the header's
        // own metrics and cells with the grid's.
        grid.horizontalHeader()->setFont(schrift);
        QApplication::processEvents();
        for (int spalte = 0; spalte < 2; ++spalte) {
            const QString titel = grid.gridModel().headerData(spalte, Qt::Horizontal).toString();
            const QHeaderView* kopf = grid.horizontalHeader();
            EXPECT_GE(grid.columnWidth(spalte), kopf->fontMetrics().horizontalAdvance(titel)
                                                    + 2 * kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf))
                << punkte << " pt: " << titel.toStdString();
            for (int zeile = 0; zeile < 3; ++zeile) {
                QStyleOptionViewItem option;
                option.initFrom(grid.viewport());
                const QModelIndex feld = grid.gridModel().index(zeile, spalte);
                EXPECT_LE(grid.itemDelegate()->sizeHint(option, feld).width(), grid.visualRect(feld).width())
                    << punkte << " pt: " << feld.data().toString().toStdString();
            }
        }
        // The average width is the advance of all 36 characters divided by 36. Multiplying by 17
        // first keeps the integer division from losing a fraction for every character.
        const QString zeichen = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        EXPECT_GE(grid.columnWidth(1), 17 * grid.fontMetrics().horizontalAdvance(zeichen) / zeichen.size())
            << punkte << " pt: the short numbers keep room for 17 characters";
    }
}

// A column fitted to its values widens when a wider one comes; a cell that its column still cuts shows its
// whole text as the tooltip, a whole one none.
TEST_F(DbGridTest, AFittedColumnWidensForAWiderValueAndACutCellShowsItsTooltip)
{
    namenAngepasstZeigen(5);
    const auto tooltip = [this](int zeile, int spalte) {
        return TooltipAn(grid, grid.visualRect(grid.gridModel().index(zeile, spalte)).center());
    };
    EXPECT_EQ(grid.columnWidth(0), grid.neededWidth(0));

    // The width before the append is kept for comparison. The five existing rows are 0 to 4, so
    // the new one is row 5, and events are processed before its column is measured.
    const int vorher = grid.columnWidth(0);
    liste.Append();
    liste.FieldByName(QStringLiteral("Name")) = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    liste.Post();
    QApplication::processEvents();
    EXPECT_GT(grid.columnWidth(0), vorher);
    EXPECT_TRUE(ganz(5, 0)) << "a wider value widens its column";
    EXPECT_EQ(tooltip(5, 0), QString()) << "a whole value has no tooltip";

    // 40 pixels, set by hand, are less than the wide value needs, so the same cell that had no
    // tooltip is now cut and must offer its text.
    grid.setColumnWidth(0, 40);
    EXPECT_FALSE(ganz(5, 0));
    EXPECT_EQ(tooltip(5, 0), QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"));
}

// A column fitted to its values reads each row once: a filter that narrows the list reads only the rows it
// shows, and so does the way back to all rows; a value this program makes wider in a row measured before still
// widens the column.
TEST_F(DbGridTest, AFittedColumnReadsOnlyTheRowsNewToIt)
{
    namenAngepasstZeigen(5000);
    ASSERT_GE(liste.gelesen, 5000) << "the first showing measures every row";
    const int breite = grid.columnWidth(0);

    // Filters and unfilters twice, so that going back to rows already measured is tested as well.
    // Nummer is 3 in rows 3, 10, ... 4994, which makes 714 of 5000. The last pass leaves the
    // filter off, which the edit of record 4000 below needs.
    for (const bool gefiltert : {true, false, true, false}) {
        SCOPED_TRACE(gefiltert ? "filtered" : "all rows");
        const int vorher = liste.gelesen;
        liste.SetFilter(QStringLiteral("Nummer = 3"));
        liste.SetFiltered(gefiltert);
        QApplication::processEvents();
        ASSERT_EQ(grid.gridModel().rowCount(), gefiltert ? 714 : 5000);
        EXPECT_LT(liste.gelesen - vorher, 200) << "only the rows shown are read";
        // The width stays although fewer rows are shown, so the column does not jump as the filter
        // changes.
        EXPECT_EQ(grid.columnWidth(0), breite);
    }

    // This row was measured on the first showing, so its old measurement must not hide the new,
    // wider value.
    liste.SetRecNo(4000);
    liste.Edit();
    liste.FieldByName(QStringLiteral("Name")) = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    liste.Post();
    QApplication::processEvents();
    EXPECT_GT(grid.columnWidth(0), breite);
    EXPECT_TRUE(ganz(3999, 0)) << "the edited value is whole";
}

// The last column takes the width the others leave, but no less than its caption and values need: a list
// too narrow for its columns scrolls sideways and still shows them whole.
TEST_F(DbGridTest, TheLastColumnTakesTheRestButNeverLessThanItNeeds)
{
    fuellen(5);
    // Leaves out the fourth column, so that ID at position 2 is the last one and gets the long
    // caption.
    QList<ui::DbGridColumn> s = spalten.mid(0, 3);
    s[2].caption = QStringLiteral("eine lange Überschrift der letzten Spalte");
    grid.setColumns(s);
    grid.setDataSource(&DS);
    grid.setStretchLastColumn(true);
    zeigen();
    // Computed afresh on each call, because both the viewport and the other columns change during
    // the test.
    const auto rest = [this] { return grid.viewport()->width() - grid.columnWidth(0) - grid.columnWidth(1); };
    EXPECT_EQ(grid.columnWidth(2), rest());
    EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0);

    // At 200 pixels the rest is smaller than what the last column needs, so its needed width wins
    // and the scroll bar gets a range.
    grid.resize(200, 400);
    QApplication::processEvents();
    EXPECT_EQ(grid.columnWidth(2), grid.neededWidth(2));
    EXPECT_GT(grid.horizontalScrollBar()->maximum(), 0);

    grid.resize(900, 400);
    QApplication::processEvents();
    EXPECT_EQ(grid.columnWidth(2), rest());
    grid.setColumnWidth(0, grid.columnWidth(0) + 50);
    EXPECT_EQ(grid.columnWidth(2), rest()) << "a column the user widens takes from the last";
}

TEST_F(DbGridTest, HeaderClickOrdersTheTableByASortableColumn)
{
    fuellen(30);
    grid.setColumns(spalten);
    grid.setDataSource(&DS);
    zeigen();
    QHeaderView* kopf = grid.horizontalHeader();
    struct Fall
    {
        int spalte;
        QString ersterName;
        int markiert;
        Qt::SortOrder richtung;
        bool warnung;
    };
    // The cases build on one another: each click starts from the order the one before left. With
    // 30 rows, the first with Nummer 6 is row 6, named 30 + 1 - 6 = 25. The unsortable and the
    // failing column must leave both the order and the mark as they were.
    const QList<Fall> faelle{
        {0, QStringLiteral("Name 000001"), 0, Qt::AscendingOrder, false},
        {2, QStringLiteral("Name 000001"), 0, Qt::AscendingOrder, false},  // not sortable: nothing changes
        {1, QStringLiteral("Name 000025"), 1, Qt::DescendingOrder, false}, // the index runs backwards: 6 first
        {3, QStringLiteral("Name 000025"), 1, Qt::DescendingOrder, true},  // cannot be ordered: warned, kept
    };
    for (const Fall& f : faelle) {
        // The answer has to be given before the click, since the message comes up while the click
        // is being handled.
        if (f.warnung)
            presenter.answer(ui::Button::Ok);
        kopfKlicken(f.spalte);
        EXPECT_EQ(text(0, 0), f.ersterName) << f.spalte;
        EXPECT_EQ(kopf->sortIndicatorSection(), f.markiert) << f.spalte;
        EXPECT_EQ(kopf->sortIndicatorOrder(), f.richtung) << f.spalte;
    }
    // Exactly one message also proves that the click on the unsortable column stayed silent. The
    // assertion stops the test before first() is called on an empty list.
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages().first().text, QStringLiteral("Sortierung nach dieser Spalte nicht möglich."));
    grid.clearSortMarks();
    EXPECT_EQ(kopf->sortIndicatorSection(), -1);
}

TEST_F(DbGridTest, TypingSearchesTheFocusedColumnFromTheFocusedRow)
{
    fuellen(50);
    grid.setColumns(spalten);
    grid.setDataSource(&DS);
    zeigen();
    grid.setFocus();
    struct Fall
    {
        std::function<void()> tasten;
        QString suchtext;
        QString name; // of the current record afterwards
    };
    // The cases continue one another, with names running from 50 down to 1. "name 00001" finds 19,
    // and a further "2" finds 12. A character without a match is dropped, and Backspace stays on
    // 12, which still matches. "9" finds 19 above the current row, so the search wraps round.
    // Escape clears the text but keeps the record; "Name 00004" wraps to 49, and Down clears the
    // text and moves on to 48.
    const QList<Fall> faelle{
        {[&] { QTest::keyClicks(&grid, QStringLiteral("name 00001")); }, QStringLiteral("name 00001"), QStringLiteral("Name 000019")},
        {[&] { QTest::keyClicks(&grid, QStringLiteral("2")); }, QStringLiteral("name 000012"), QStringLiteral("Name 000012")},
        {[&] { QTest::keyClicks(&grid, QStringLiteral("x")); }, QStringLiteral("name 000012"), QStringLiteral("Name 000012")},
        {[&] { QTest::keyClick(&grid, Qt::Key_Backspace); }, QStringLiteral("name 00001"), QStringLiteral("Name 000012")},
        {[&] { QTest::keyClicks(&grid, QStringLiteral("9")); }, QStringLiteral("name 000019"), QStringLiteral("Name 000019")},
        {[&] { QTest::keyClick(&grid, Qt::Key_Escape); }, QString(), QStringLiteral("Name 000019")},
        {[&] { QTest::keyClicks(&grid, QStringLiteral("Name 00004")); }, QStringLiteral("Name 00004"), QStringLiteral("Name 000049")},
        {[&] { QTest::keyClick(&grid, Qt::Key_Down); }, QString(), QStringLiteral("Name 000048")},
    };
    for (const Fall& f : faelle) {
        f.tasten();
        EXPECT_EQ(grid.searchText(), f.suchtext);
        EXPECT_EQ(liste.FieldByName(QStringLiteral("Name")).AsString(), f.name) << f.suchtext.toStdString();
    }
}
