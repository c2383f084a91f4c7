#include "platform/ui/DbGrid.h"

#include "platform/core/Meldungen.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/ui/DbFieldLink.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStyle>

#include <algorithm>

namespace ui {

DbGrid::DbGrid(QWidget* parent) : QTableView(parent), m_header(new DbGridHeader(this))
{
    setHorizontalHeader(m_header);
    setModel(&m_model);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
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
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DbGrid::headerClicked);
}

void DbGrid::setDataSource(db::DataSource* source)
{
    m_model.setDataSource(source);
}

void DbGrid::setColumns(const QList<DbGridColumn>& columns)
{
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
    for (int i = 0; i < m_model.columnCount(); ++i)
        setColumnWidth(i, std::max(columnWidth(i), metrics.horizontalAdvance(m_model.column(i).caption) + rand));
}

void DbGrid::setColumnWidths(const QList<int>& widthsAt96Dpi)
{
    for (int i = 0; i < widthsAt96Dpi.size(); ++i)
        setColumnWidth(i, qRound(widthsAt96Dpi[i] * logicalDpiX() / 96.0));
}

void DbGrid::fitColumnsToTexts(const QList<QStringList>& texts)
{
    const QFontMetrics header(m_header->font());
    const int headerMargin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_header) + 2;
    // The margins the view keeps either side of a cell's text, and a pixel for rounding.
    const int cellMargin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    for (int i = 0; i < std::min(int(texts.size()), m_model.columnCount()); ++i) {
        int width = header.horizontalAdvance(m_model.column(i).caption) + headerMargin;
        for (const QString& text : texts[i])
            width = std::max(width, fontMetrics().horizontalAdvance(text) + cellMargin);
        setColumnWidth(i, width);
    }
}

void DbGrid::setBands(const QList<DbGridBand>& bands)
{
    m_header->setBands(bands);
}

void DbGrid::setSortMark(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    horizontalHeader()->setSortIndicator(column, order);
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
    QScopedValueRollback following(m_following, true);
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
    if (!ds || ds->RecNo() == row + 1)
        return;
    if (!runShowingErrors([&] { ds->SetRecNo(row + 1); }))
        followDataSet();
}

void DbGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (!m_searching)
        m_search.clear();
    if (!m_following && current.isValid())
        moveDataSet(current.row());
}

// A row the program chooses (the data set's row, the first of a list) is chosen alone: a key the user still holds,
// such as the Ctrl of the shortcut that opened the list, does not turn it into a toggle.
QItemSelectionModel::SelectionFlags DbGrid::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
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
    const QString wanted = m_search + search;
    const int row = m_model.findPrefix(current.column(), wanted, current.row());
    if (row < 0)
        return;
    QScopedValueRollback searching(m_searching, true);
    m_search = wanted;
    setCurrentIndex(m_model.index(row, current.column()));
}

void DbGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace && !m_search.isEmpty()) {
        m_search.chop(1);
        return;
    }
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
        setSortMark(m_sortColumn, m_sortOrder);
        return;
    }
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
    setSortMark(column, order);
}

} // namespace ui
