#pragma once

#include "platform/ui/DbGridHeader.h"
#include "platform/ui/DbGridModel.h"

#include <QTableView>

#include <vector>

namespace db {
class Table;
}

namespace ui {

// A read-only list of a data set's rows (QTableView over DbGridModel) whose focused row is the data
// set's current record both ways. Typing searches the focused column for the first row, from the
// focused one on, whose text begins with what was typed so far (Backspace takes a letter back, Escape
// or moving forgets it). A click on the header of a sortable column orders the table by it and marks
// the column; other columns keep the marks as they are. Columns fitted to their values measure the rows new to
// the list whenever the number of rows changes (once the list shows) and a row when it changes, and widen for
// a wider value; they never narrow, so a list that shows fewer rows (a filter) measures nothing, and one that
// shows them again measures only the rows it has not measured (while no other connection wrote). A cell that
// its column still cuts shows its whole text as its tooltip.
class DbGrid : public QTableView
{
    Q_OBJECT

public:
    explicit DbGrid(QWidget* parent = nullptr);

    DbGridModel& gridModel() { return m_model; }
    void setDataSource(db::DataSource* source);
    void setColumns(const QList<DbGridColumn>& columns);
    // Makes every column at least as wide as its caption, so that no caption is cut.
    void fitColumnsToCaptions();
    // The width a column needs: its caption, and for a column fitted to its values the widest value read so
    // far and its minimum characters.
    int neededWidth(int column) const;
    // The last shown column takes the width the others leave, but never less than it needs: where the
    // columns need more than the list's width, the list scrolls sideways.
    void setStretchLastColumn(bool stretch);
    // Captions over runs of columns (a banded list); none by default.
    void setBands(const QList<DbGridBand>& bands);
    DbGridHeader* bandHeader() const { return m_header; }

    // The sort mark of one column (all others lose theirs).
    void setSortMark(int column, Qt::SortOrder order);
    void clearSortMarks();
    // What was typed for the search so far.
    QString searchText() const { return m_search; }

    void keyboardSearch(const QString& search) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void updateGeometries() override;

private:
    int captionWidth(int column) const;
    int cellMargin() const;
    void fitColumnsToValues();
    // The columns fitted to their values; none while the list is not shown (then it measures when it shows).
    QList<int> columnsToFit();
    // Widens the fitted columns for the values of rows [first, end) not measured yet.
    void fitRows(const QList<int>& columns, int first, int end);
    // The rows that changed are measured again.
    void rowsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    void stretchLastColumn();
    void followDataSet();
    void headerClicked(int column);
    void moveDataSet(int row);

    DbGridModel m_model;
    DbGridHeader* m_header;
    QString m_search;
    bool m_following = false; // the view is being set from the data set
    bool m_searching = false;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    // Per column fitted to its values: the widest value read so far (text and margins), -1 before the first.
    QList<int> m_valueWidths;
    // The rows changed while the list was not shown: it measures them when it shows.
    bool m_fitPending = false;
    // The rows of a table whose values the fitted widths hold, by row id, while the table, the columns and the
    // font are the same and no other connection wrote to the data (m_measuredVersion).
    std::vector<bool> m_measured;
    const db::Table* m_measuredTable = nullptr;
    QString m_measuredTableName;
    qint64 m_measuredVersion = -1;
    bool m_stretchLast = false;
    bool m_stretching = false;
};

} // namespace ui
