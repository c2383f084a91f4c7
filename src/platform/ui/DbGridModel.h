#pragma once

#include "platform/db/DataSource.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>

namespace db {
class Field;
}

namespace ui {

struct DbGridColumn
{
    QString caption = {};
    QString fieldName = {};
    // The text shown instead of the field's own (e.g. "ja" for 1 and "nein" for anything else).
    std::function<QString(const db::Field&)> text = {};
    bool visible = true;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // A click on the header of a sortable column orders a table by the index of that name, or by
    // the fields "A;B" (the column's own field when both are empty).
    bool sortable = false;
    QString sortIndex = {};
    QString sortFields = {};
    // The column is as wide as its caption or its widest value, whichever needs more, and at least as wide
    // as that many digits and capital letters of its font (a VIN: 17).
    bool fitToValues = false;
    int minimumCharacters = 0;
};

// The rows of a data set for a read-only list view, in the data set's order. It reads only the rows
// the view shows (through db::RowView, so the cursor stays where it is) and keeps their texts until
// the data set moves or changes; the row count comes from the data set without reading rows. The record
// being edited shows its values as edited.
class DbGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DbGridModel(QObject* parent = nullptr);

    void setDataSource(db::DataSource* source);
    // The open data set of the source; null when there is none.
    db::DataSet* dataSet() const;
    void setColumns(const QList<DbGridColumn>& columns);
    const DbGridColumn& column(int index) const { return m_columns.at(index); }
    // Background of a row, asked with the data set showing that row; an invalid colour keeps the
    // view's own.
    void setRowColor(std::function<QColor(const db::DataSet&)> rowColor);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The first row from `from` on, going round to the top, whose text in the column begins with
    // the prefix (case ignored); -1 when there is none.
    int findPrefix(int column, const QString& prefix, int from) const;
    // The texts of a row, in the columns' order (a row not in view is read for it and not kept).
    QStringList texts(int row) const;

signals:
    // The data set went to another record or its rows changed (after the model took it in).
    void currentRecordChanged();

private:
    struct Row
    {
        QStringList texts;
        QColor color;
    };

    // The row of the record in edit state; -1 when none is edited.
    int editedRow() const;
    // A field of the edited record changed: its row is shown again.
    void editedRowChanged();
    Row read(int row) const;
    const Row& cached(int row) const;
    void refresh();

    QPointer<db::DataSource> m_source;
    QList<QMetaObject::Connection> m_connections;
    QList<DbGridColumn> m_columns;
    std::function<QColor(const db::DataSet&)> m_rowColor;
    int m_rows = 0;
    mutable QHash<int, Row> m_cache;
};

} // namespace ui
