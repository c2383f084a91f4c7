/*
 * Serves the rows of a data set to a Qt view through a cache of texts and colours that is filled
 * on demand. A view's request goes from data() to cached(), which calls read() only for a row it
 * does not hold. Reports of the data source come the other way: they drop cached rows first and
 * then tell the view, which asks again. The row count is kept in m_rows and changes only inside a
 * model reset, so the view and the model agree on it.
 */
#include "platform/ui/DbGridModel.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace ui {

namespace {

// Rows kept at a time: many screens full, a small part of a big table.
constexpr int kCachedRows = 2048;

} // namespace

DbGridModel::DbGridModel(QObject* parent) : QAbstractTableModel(parent)
{
}

void DbGridModel::setDataSource(db::DataSource* source)
{
    // The connections to the previous source go first, otherwise its reports would still refresh
    // this model.
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_source = source;
    if (source) {
        // A report without a field concerns the whole data set and refreshes everything; one that
        // names a field costs only the edited row.
        m_connections << connect(source, &db::DataSource::dataChanged, this, [this](db::Field* field) {
            if (!field)
                refresh();
            else
                editedRowChanged();
        });
        m_connections << connect(source, &db::DataSource::stateChanged, this, &DbGridModel::refresh);
    }
    beginResetModel();
    m_cache.clear();
    m_rows = 0;
    if (db::DataSet* ds = dataSet())
        m_rows = ds->RecordCount();
    endResetModel();
    // Sent after the reset has ended, so that a listener already finds the new row count.
    emit currentRecordChanged();
}

db::DataSet* DbGridModel::dataSet() const
{
    db::DataSet* ds = m_source ? m_source->dataSet() : nullptr;
    return ds && ds->Active() ? ds : nullptr;
}

void DbGridModel::setColumns(const QList<DbGridColumn>& columns)
{
    beginResetModel();
    m_columns = columns;
    // Cached texts are stored by column position and would appear under the wrong captions with
    // the new columns.
    m_cache.clear();
    endResetModel();
}

void DbGridModel::setRowColor(std::function<QColor(const db::DataSet&)> rowColor)
{
    m_rowColor = std::move(rowColor);
    // Colours are cached together with the texts of their row, so the whole cache goes.
    m_cache.clear();
    if (m_rows > 0 && !m_columns.isEmpty())
        emit dataChanged(index(0, 0), index(m_rows - 1, int(m_columns.size()) - 1), {Qt::BackgroundRole});
}

// The cache is emptied before any signal, because views may read again while handling it. A
// changed count, say 5 rows to 6, needs a reset, which makes a view drop its selection and current
// index; with 5 rows before and after, dataChanged is enough and the view keeps both.
void DbGridModel::refresh()
{
    db::DataSet* ds = dataSet();
    const int rows = ds ? ds->RecordCount() : 0;
    m_cache.clear();
    if (rows != m_rows) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    } else if (rows > 0 && !m_columns.isEmpty()) {
        emit dataChanged(index(0, 0), index(rows - 1, int(m_columns.size()) - 1));
    }
    emit currentRecordChanged();
}

int DbGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DbGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

int DbGridModel::editedRow() const
{
    db::DataSet* ds = dataSet();
    // RecNo() counts from 1 and model rows from 0: record 3 is row 2. Every state other than Edit
    // gives -1, which no row matches.
    return ds && ds->State() == db::DataSetState::Edit ? ds->RecNo() - 1 : -1;
}

void DbGridModel::editedRowChanged()
{
    const int row = editedRow();
    if (row < 0 || row >= m_rows || m_columns.isEmpty())
        return;
    m_cache.remove(row);
    emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

DbGridModel::Row DbGridModel::read(int row) const
{
    Row result;
    db::DataSet* ds = dataSet();
    if (!ds)
        return result;
    // Reads whatever record the data set shows at the moment of the call, so the caller decides
    // between the edited record and a RowView. The colour function runs here too, and so sees the
    // same row as the texts.
    const auto lesen = [&] {
        for (const DbGridColumn& c : m_columns) {
            const db::Field* f = ds->FindField(c.fieldName);
            // A field that is not found still adds an empty text, which keeps the later texts at
            // their column positions.
            result.texts << (!f ? QString() : c.text ? c.text(*f) : f->Text());
        }
        if (m_rowColor)
            result.color = m_rowColor(*ds);
    };
    try {
        // The record being edited shows what its editors hold, not what is stored.
        if (row == editedRow()) {
            lesen();
        } else {
            // The view must stay alive while the row is read, which is why it is a named local in
            // this block.
            const db::RowView view(*ds, row);
            lesen();
        }
    } catch (const std::exception&) {
        // The row left the data set since its last report (its reports are suspended): it shows empty.
        result = Row();
    }
    return result;
}

// The returned reference points into the hash and holds only until the cache changes, so callers
// take what they need at once.
const DbGridModel::Row& DbGridModel::cached(int row) const
{
    auto it = m_cache.constFind(row);
    if (it != m_cache.constEnd())
        return *it;
    // When 2048 rows are held, the next new row empties the whole cache; the rows still in view
    // are then read again as they are asked for.
    if (m_cache.size() >= kCachedRows)
        m_cache.clear();
    return *m_cache.insert(row, read(row));
}

QVariant DbGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_columns.size())
        return QVariant();
    switch (role) {
    // value() gives an empty string where the row has no texts, as after a failed read; at() would
    // not allow that.
    case Qt::DisplayRole: return cached(index.row()).texts.value(index.column());
    case Qt::BackgroundRole: {
        const QColor color = cached(index.row()).color;
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::TextAlignmentRole: return int(m_columns.at(index.column()).alignment);
    default: return QVariant();
    }
}

QVariant DbGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns.at(section).caption;
    return QVariant();
}

Qt::ItemFlags DbGridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

int DbGridModel::findPrefix(int column, const QString& prefix, int from) const
{
    if (m_rows == 0 || column < 0 || column >= m_columns.size())
        return -1;
    // The check above guarantees at least one row, so the range is valid; a start of -1 (no
    // current row) becomes 0.
    from = std::clamp(from, 0, m_rows - 1);
    for (int i = 0; i < m_rows; ++i) {
        // The modulo wraps the search and visits each row once: with 5 rows and a start at 3 the
        // order is 3, 4, 0, 1, 2.
        const int row = (from + i) % m_rows;
        if (texts(row).value(column).startsWith(prefix, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

QStringList DbGridModel::texts(int row) const
{
    // Read without keeping: a search or a survey of every row would push the rows in view out of the cache.
    const auto it = m_cache.constFind(row);
    return it != m_cache.constEnd() ? it->texts : read(row).texts;
}

} // namespace ui
