/*
 * Shows a data set in a table view and keeps the two in step. followDataSet moves the view to the
 * data set's record, currentChanged and moveDataSet carry the user's row to the data set, and
 * m_following keeps the first from triggering the second. Column widths come from captions,
 * minimum widths and measured values; fitRows remembers a table's measured rows by id, so a
 * refresh reads only those new to it. A header click changes the table's index, and typed keys
 * search the current column for the prefix collected in m_search.
 */
#include "platform/ui/DbGrid.h"

#include "platform/core/Meldungen.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/ui/DbFieldLink.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Row ids below this are kept in the map of measured rows (8 MB at most); a row beyond is measured each time.
constexpr qint64 kMeasuredRowIds = qint64(1) << 26;

} // namespace

DbGrid::DbGrid(QWidget* parent) : QTableView(parent), m_header(new DbGridHeader(this))
{
    setHorizontalHeader(m_header);
    setModel(&m_model);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    // Tab leaves the grid for the next widget and does not step through the cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    horizontalHeader()->setHighlightSections(false);
    connect(&m_model, &DbGridModel::currentRecordChanged, this, &DbGrid::followDataSet);
    // The rows are read anew when their number changes: fitted columns measure the values new to them.
    connect(&m_model, &QAbstractItemModel::modelReset, this, &DbGrid::fitColumnsToValues);
    connect(&m_model, &QAbstractItemModel::dataChanged, this, &DbGrid::rowsChanged);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DbGrid::headerClicked);
    // A change of one column's width shifts the room left for the last one.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { stretchLastColumn(); });
}

void DbGrid::setDataSource(db::DataSource* source)
{
    // Forgotten before the model gets the source, because a model reset runs fitColumnsToValues.
    // The value -1 means not fitted yet and lets the next fit also narrow a column.
    m_valueWidths.fill(-1);
    m_measured.clear();
    m_model.setDataSource(source);
}

void DbGrid::setColumns(const QList<DbGridColumn>& columns)
{
    // The list has its new length before the model takes the columns, since a reset during that
    // call fits by the new column numbers.
    m_valueWidths = QList<int>(columns.size(), -1);
    m_measured.clear();
    m_model.setColumns(columns);
    for (int i = 0; i < columns.size(); ++i)
        setColumnHidden(i, !columns[i].visible);
    clearSortMarks();
    followDataSet();
}

void DbGrid::fitColumnsToCaptions()
{
    const QFontMetrics metrics(m_header->font());
    // Room for the header's margins and a sort mark.
    const int rand = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_header)
                     + style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, m_header) + 8;
    // Widens only: a column already wider than its caption keeps its width.
    for (int i = 0; i < m_model.columnCount(); ++i)
        setColumnWidth(i, std::max(columnWidth(i), metrics.horizontalAdvance(m_model.column(i).caption) + rand));
}

int DbGrid::captionWidth(int column) const
{
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_header);
    int width = QFontMetrics(m_header->font()).horizontalAdvance(m_model.column(column).caption) + 2 * margin + 2;
    // The sort mark takes its room beside the caption of the column it marks.
    if (column == m_header->sortIndicatorSection())
        width += style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, m_header) + margin;
    return width;
}

int DbGrid::cellMargin() const
{
    // The margins the view keeps either side of a cell's text, two pixels by which the drawn text can be wider
    // than its measured advance, and the grid line that the cell's rectangle leaves out.
    return 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2 + (showGrid() ? 1 : 0);
}

int DbGrid::neededWidth(int column) const
{
    const DbGridColumn& c = m_model.column(column);
    int width = captionWidth(column);
    // Before the first fit the value width is -1 and loses to the caption's width.
    if (c.fitToValues && column < m_valueWidths.size())
        width = std::max(width, m_valueWidths[column]);
    if (c.minimumCharacters > 0) {
        // Digits and capital letters of average width.
        static const QString sample = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        // If the 36 sample characters measure 270 pixels, one counts 7.5, and a minimum of 10
        // characters needs 75 pixels plus the cell's margin.
        const double character = fontMetrics().horizontalAdvance(sample) / double(sample.size());
        width = std::max(width, int(std::ceil(c.minimumCharacters * character)) + cellMargin());
    }
    return width;
}

// Besides choosing the columns, this sets m_fitPending: in a hidden grid it returns an empty list,
// and showEvent repeats the fit later.
QList<int> DbGrid::columnsToFit()
{
    QList<int> fitted;
    for (int i = 0; i < std::min(int(m_valueWidths.size()), m_model.columnCount()); ++i) {
        if (m_model.column(i).fitToValues)
            fitted << i;
    }
    if (fitted.isEmpty())
        return fitted;
    // Rows are read for it: a list not shown (a screen's list page while its form is used) waits.
    m_fitPending = !isVisible();
    return m_fitPending ? QList<int>() : fitted;
}

void DbGrid::fitColumnsToValues()
{
    const QList<int> columns = columnsToFit();
    if (!columns.isEmpty())
        fitRows(columns, 0, m_model.rowCount());
}

// Measures the rows from first up to, but not including, end. Rows of a data set that is not a
// db::Table have no ids and are measured every time.
void DbGrid::fitRows(const QList<int>& columns, int first, int end)
{
    // A table's rows measured before hold their values while no other connection wrote; this program's own
    // writes report their rows (rowsChanged).
    auto* table = dynamic_cast<db::Table*>(m_model.dataSet());
    if (table) {
        const qint64 version = table->WriteState().first;
        // The name is compared too, because the same Table object can be set to another table,
        // whose ids mean other rows.
        if (table != m_measuredTable || table->TableName() != m_measuredTableName || version != m_measuredVersion) {
            m_measured.clear();
            m_measuredTable = table;
            m_measuredTableName = table->TableName();
            m_measuredVersion = version;
        }
    }
    const std::vector<qint64> none;
    const std::vector<qint64>& ids = table ? table->RowIds() : none;
    const QFontMetrics metrics = fontMetrics();
    QList<int> widest(m_model.columnCount(), 0);
    for (int row = first; row < end; ++row) {
        // Id 0 stands for a row without a usable id: it is measured but not recorded.
        if (const qint64 id = size_t(row) < ids.size() ? ids[size_t(row)] : 0; id > 0 && id < kMeasuredRowIds) {
            // Growing at least to double keeps resizes rare: from 100 entries, id 150 leads to 200
            // and id 500 to 501.
            if (size_t(id) >= m_measured.size())
                m_measured.resize(std::max(size_t(id) + 1, 2 * m_measured.size()));
            if (m_measured[size_t(id)])
                continue;
            m_measured[size_t(id)] = true;
        }
        const QStringList texts = m_model.texts(row);
        for (const int i : columns)
            widest[i] = std::max(widest[i], metrics.horizontalAdvance(texts.value(i)));
    }
    // Columns only widen: a filter that hides the widest value leaves them as they are.
    for (const int i : columns) {
        // The first fit sets the width even when that narrows the column; later ones only act on a
        // column that is too narrow, so one the user has widened stays so.
        const bool firstFit = m_valueWidths[i] < 0;
        m_valueWidths[i] = std::max(m_valueWidths[i], widest[i] + cellMargin());
        if (firstFit || columnWidth(i) < neededWidth(i))
            setColumnWidth(i, neededWidth(i));
    }
    stretchLastColumn();
}

void DbGrid::rowsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    // In Qt an empty role list means that all roles may have changed.
    if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole))
        return;
    int row = topLeft.row();
    if (bottomRight.row() != row) {
        // Every row is reported after a record was posted or the rows were read again: the current one changed.
        db::DataSet* ds = m_model.dataSet();
        if (!ds)
            return;
        row = ds->RecNo() - 1;
    }
    if (row < 0 || row >= m_model.rowCount())
        return;
    // The row's mark is taken back, or fitRows would skip it as measured. Marks of another table
    // need no care here, since fitRows clears them.
    if (auto* table = dynamic_cast<db::Table*>(m_model.dataSet()); table && table == m_measuredTable) {
        const std::vector<qint64>& ids = table->RowIds();
        if (size_t(row) < ids.size() && ids[size_t(row)] > 0 && size_t(ids[size_t(row)]) < m_measured.size())
            m_measured[size_t(ids[size_t(row)])] = false;
    }
    if (const QList<int> columns = columnsToFit(); !columns.isEmpty())
        fitRows(columns, row, row + 1);
}

void DbGrid::setStretchLastColumn(bool stretch)
{
    m_stretchLast = stretch;
    // Qt's own stretching stays off; stretchLastColumn replaces it and keeps the column at least
    // as wide as neededWidth.
    horizontalHeader()->setStretchLastSection(false);
    stretchLastColumn();
}

void DbGrid::stretchLastColumn()
{
    if (!m_stretchLast || m_stretching)
        return;
    // The last visible column takes the room; with all columns hidden, last ends at -1 and nothing
    // happens.
    int last = m_model.columnCount() - 1;
    while (last >= 0 && isColumnHidden(last))
        --last;
    if (last < 0)
        return;
    int others = 0;
    for (int i = 0; i < last; ++i) {
        if (!isColumnHidden(i))
            others += columnWidth(i);
    }
    // With a viewport of 600 and 450 used by the others, the last column gets 150; if it needs 200
    // it gets 200, and the grid scrolls sideways.
    const int width = std::max(viewport()->width() - others, neededWidth(last));
    if (columnWidth(last) == width)
        return;
    // setColumnWidth emits sectionResized, which is connected to this method; the flag ends that
    // recursion.
    QScopedValueRollback stretching(m_stretching, true);
    setColumnWidth(last, width);
}

void DbGrid::updateGeometries()
{
    // The base class goes first, as it settles the viewport's width that the stretching reads.
    QTableView::updateGeometries();
    stretchLastColumn();
}

bool DbGrid::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    // The whole text of a cell that its column cuts; nothing over a whole one.
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QRect cell = visualRect(index);
    // The size hint includes the margins, so a hint wider than the cell means its text is cut.
    if (index.isValid() && itemDelegateForIndex(index)->sizeHint(option, index).width() > cell.width())
        QToolTip::showText(help->globalPos(), index.data().toString(), viewport(), cell);
    else
        QToolTip::hideText();
    return true;
}

void DbGrid::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    // The widget already counts as visible here, so columnsToFit no longer puts the work off.
    if (m_fitPending)
        fitColumnsToValues();
}

void DbGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The stored widths are pixels of the old font; every row has to be measured again.
        m_valueWidths.fill(-1);
        m_measured.clear();
        fitColumnsToValues();
    }
}

void DbGrid::setBands(const QList<DbGridBand>& bands)
{
    m_header->setBands(bands);
}

void DbGrid::setSortMark(int column, Qt::SortOrder order)
{
    // Remembered apart from the header, whose indicator Qt moves on a click by itself;
    // headerClicked restores the mark from here.
    m_sortColumn = column;
    m_sortOrder = order;
    horizontalHeader()->setSortIndicator(column, order);
    if (column >= 0 && column < m_model.columnCount() && columnWidth(column) < neededWidth(column))
        setColumnWidth(column, neededWidth(column));
}

void DbGrid::clearSortMarks()
{
    setSortMark(-1, Qt::AscendingOrder);
}

void DbGrid::followDataSet()
{
    db::DataSet* ds = m_model.dataSet();
    if (!ds || m_model.rowCount() == 0)
        return;
    const int row = ds->RecNo() - 1;
    if (row < 0 || row >= m_model.rowCount())
        return;
    // setCurrentIndex calls currentChanged, which would otherwise send the row back to the data
    // set as if the user had moved.
    QScopedValueRollback following(m_following, true);
    // The user's column is kept; without a current cell the search for a visible one starts at
    // column 0.
    int column = currentIndex().isValid() ? currentIndex().column() : 0;
    while (column < m_model.columnCount() - 1 && isColumnHidden(column))
        ++column;
    if (currentIndex().row() != row || !currentIndex().isValid())
        setCurrentIndex(m_model.index(row, column));
    scrollTo(currentIndex());
}

void DbGrid::moveDataSet(int row)
{
    db::DataSet* ds = m_model.dataSet();
    // Rows count from 0 and RecNo from 1, so row 4 is record 5. A record that is already current
    // is not set again.
    if (!ds || ds->RecNo() == row + 1)
        return;
    // When the move fails, the view returns to the record the data set stands on.
    if (!runShowingErrors([&] { ds->SetRecNo(row + 1); }))
        followDataSet();
}

void DbGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Moving the current cell by other means ends the search; m_searching exempts the move the
    // search makes itself.
    if (!m_searching)
        m_search.clear();
    if (!m_following && current.isValid())
        moveDataSet(current.row());
}

// A row the program chooses (the data set's row, the first of a list) is chosen alone: a key the user still holds,
// such as the Ctrl of the shortcut that opened the list, does not turn it into a toggle.
QItemSelectionModel::SelectionFlags DbGrid::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // A null event marks a selection that did not come from a key or mouse event.
    if (event || selectionMode() != ExtendedSelection)
        return QTableView::selectionCommand(index, event);
    const QItemSelectionModel::SelectionFlags behaviour = selectionBehavior() == SelectRows      ? QItemSelectionModel::Rows
                                                          : selectionBehavior() == SelectColumns ? QItemSelectionModel::Columns
                                                                                                 : QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect | behaviour;
}

void DbGrid::keyboardSearch(const QString& search)
{
    const QModelIndex current = currentIndex();
    if (search.isEmpty() || !current.isValid())
        return;
    // After "M", typing "e" looks for "Me". Without a match neither the row nor m_search changes,
    // so a mistyped key does not spoil the prefix.
    const QString wanted = m_search + search;
    const int row = m_model.findPrefix(current.column(), wanted, current.row());
    if (row < 0)
        return;
    QScopedValueRollback searching(m_searching, true);
    m_search = wanted;
    // m_following is not set here, so currentChanged moves the data set to the found row as well.
    setCurrentIndex(m_model.index(row, current.column()));
}

void DbGrid::keyPressEvent(QKeyEvent* event)
{
    // Only the prefix gets shorter; the current row stays.
    if (event->key() == Qt::Key_Backspace && !m_search.isEmpty()) {
        m_search.chop(1);
        return;
    }
    // The first Escape ends the search and is used up; only the next reaches the base class.
    if (event->key() == Qt::Key_Escape && !m_search.isEmpty()) {
        m_search.clear();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DbGrid::headerClicked(int column)
{
    const DbGridColumn& c = m_model.column(column);
    auto* table = dynamic_cast<db::Table*>(m_model.dataSet());
    if (!c.sortable || !table) {
        // Qt has already moved the indicator to the clicked column; this puts the previous mark
        // back.
        setSortMark(m_sortColumn, m_sortOrder);
        return;
    }
    // Both are read before the change, so that keepPrevious can restore the order. Field names
    // take precedence there, and the index name is used when they are empty.
    const QString previousIndex = table->IndexName();
    const QString previousFields = table->IndexFieldNames();
    const auto keepPrevious = [&] {
        runShowingErrors([&] {
            if (previousFields.isEmpty())
                table->SetIndexName(previousIndex);
            else
                table->SetIndexFieldNames(previousFields);
        });
        setSortMark(m_sortColumn, m_sortOrder);
    };
    Qt::SortOrder order = Qt::AscendingOrder;
    try {
        if (!c.sortIndex.isEmpty()) {
            table->SetIndexName(c.sortIndex);
            // The mark follows the index's definition: a descending index shows a descending mark,
            // while sorting by fields below is marked ascending.
            for (const db::IndexDef& index : table->IndexDefs())
                if (index.name.compare(c.sortIndex, Qt::CaseInsensitive) == 0 && index.descending)
                    order = Qt::DescendingOrder;
        } else {
            table->SetIndexFieldNames(c.sortFields.isEmpty() ? c.fieldName : c.sortFields);
        }
    } catch (const db::Error&) {
        MeldungAnzeigen(QStringLiteral("Sortierung nach dieser Spalte nicht möglich."), MeldungsArt::Warnung, Schaltflaeche::Ok);
        keepPrevious();
        return;
    } catch (const db::Abort&) {
        keepPrevious();
        return;
    }
    // Reached only when the table took the new order, so the mark agrees with the rows.
    setSortMark(column, order);
}

} // namespace ui
