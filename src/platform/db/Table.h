#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Filter.h"
#include "platform/db/Statement.h"

#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace db {

class DataSource;
class TableLocks;

// One table in a chosen order, with range, filter and master link. Opening reads the first row only; the
// order's row ids are read when a move, a count or a position first needs them, and again after a refresh,
// order, range or filter change; rows are then read by row id in windows of
// neighbouring rows (one read lock per window, not per row), so walking the whole table is linear and
// RecNo/RecordCount cost nothing. The layer never writes outside values into
// SQL text: filter literals and parameters, locate values, range values and keys are bound.
// A table of the data folder is in use while open (other connections cannot use it exclusively);
// Edit and Delete lock the row against other connections (see Database).
class Table : public DataSet
{
public:
    explicit Table(Database& db, const QString& tableName = QString(), Storage storage = Storage::Data);
    ~Table() override;

    QString TableName() const { return m_tableName; }
    void SetTableName(const QString& name);
    Storage storage() const { return m_storage; }
    bool CanModify() const override;

    // Open for exclusive use (set while closed): Open fails at once while another connection has the
    // table open, and others cannot open it until it is closed.
    bool Exclusive() const { return m_exclusive; }
    void SetExclusive(bool exclusive);
    // Opens the table; when that fails for another reason than a lock, repairs it once (rebuilding its
    // indexes; errors of the repair are dropped) and opens it again, whose error goes to the caller.
    void OpenWithRepair();

    // Order by one of the table's indexes, by its name as the programs know it; empty = primary key
    // (for tables without one: the order in which the rows were added).
    QString IndexName() const { return m_indexName; }
    void SetIndexName(const QString& name);
    // Order by fields ("A;B", ascending; "A DESC" descending) whether or not an index exists.
    QString IndexFieldNames() const { return m_indexFieldNames; }
    void SetIndexFieldNames(const QString& fieldNames);
    // Fields of the current order (the key of SetRange and FindKey).
    QStringList IndexFields() const { return m_orderFields; }
    // The table's indexes as stored (the primary key with an empty name).
    QList<IndexDef> IndexDefs() const;

    // Shows only the rows whose key (the first fields of the current order) lies between start and end.
    void SetRange(const QVariantList& start, const QVariantList& end);
    void CancelRange();
    // Goes to the first row whose key (first fields of the current order) equals the values.
    bool FindKey(const QVariantList& values);

    // Filter expression (see Filter.h) with its parameters; applied while Filtered is on.
    void SetFilter(const QString& expression, const QVariantMap& parameters = {});
    // As SetFilter, for a filter that keeps no row the current one leaves out (a longer typed start): while
    // nothing was written since the rows were read, only the rows shown are tested again, and where only the
    // starts of prefix tests changed (TranslatedFilter), on the texts read with the list, without reading rows.
    void NarrowFilter(const QString& expression, const QVariantMap& parameters);
    QString Filter() const { return m_filter; }
    QVariantMap FilterParameters() const { return m_filterParameters; }
    void SetFiltered(bool filtered);
    bool Filtered() const { return m_filtered; }
    // Compare texts of the filter without regard to case.
    void SetFilterCaseInsensitive(bool caseInsensitive);

    // Changes committed to the table's database by any connection, and rows written by this one: equal
    // answers mean that nothing read from the database in between has changed.
    std::pair<qint64, qint64> WriteState() const { return writes(); }
    // The row ids of the list's rows in its order, without reading the rows.
    const std::vector<qint64>& RowIds();

    // Shows the rows whose detail fields equal the master's fields ("ID" -> "ID_Geraet"), following the
    // master's current record; new rows get the master's values.
    void SetMasterSource(DataSource* master, const QString& masterFields, const QString& detailFields);

    // Structure (the table must be closed).
    bool Exists() const;
    // Creates the table with the columns and indexes of a definition under this table's name.
    void CreateTable(const TableDef& def);
    void EmptyTable();
    void DeleteTable();

protected:
    QList<ColumnDef> openCursor() override;
    void closeCursor() override;
    int rowCount() override;
    void fetchRow(int pos, Record& into) override;
    bool fetchFirst(Record& into) override;
    int positionOf(qint64 rowid) override;
    qint64 insertRow(const std::vector<QVariant>& values) override;
    void updateRow(qint64 rowid, const std::vector<QVariant>& values, const std::vector<bool>& changed) override;
    void deleteRow(qint64 rowid) override;
    bool reloadRow(qint64 rowid, Record& into) override;
    void lockRow(qint64 rowid) override;
    void unlockRow(qint64 rowid) override;
    void refreshCursor() override;
    int locateRow(const QList<int>& columns, const QVariantList& values, LocateOptions options) override;
    QVariant defaultValue(int column) const override;

private:
    struct OrderPart
    {
        int column;
        bool descending;
        bool caseInsensitive;
    };

    void checkInactive() const;
    void prepareCursor();
    QString schema() const;
    void computeOrder();
    void computeWhere();
    void buildList();
    // The rows of the list that meet the conditions, in the list's order (NarrowFilter).
    void narrowList();
    // The same on the texts kept with the list, where only starts of its prefix tests grew: false when they
    // cannot tell.
    bool narrowInMemory();
    // Changes committed by any connection and rows written by this one, to tell whether the list still holds.
    std::pair<qint64, qint64> writes() const;
    void ensureList();
    void loadWindow(int pos);
    int columnIndex(const QString& name) const;
    QString orderSql(bool sortRows) const;
    // Whether the planner reads the list by walking the table or an index from end to end.
    bool walksWholeTable(const QString& sql) const;
    // Where a row just added goes in the list; -1 when the table's conditions leave it out, or when the list
    // must be read again (then marked so).
    int listPosition(qint64 rowid);
    QString keyCondition(int count, QVariantList& values, const QVariantList& keys) const;
    int findFirst(const QString& condition, const QVariantList& values);
    void masterChanged();
    QVariantList masterValues() const;
    // After the order, range, filter or master changed: the rows again, at the same record or at the first.
    enum class Reselect { NewOrder, KeepRecord, FromStart };
    void reselect(Reselect how);

    QString m_tableName;
    Storage m_storage;
    bool m_exclusive = false;
    QString m_indexName;
    QString m_indexFieldNames;
    bool m_ranged = false;
    QVariantList m_rangeStart;
    QVariantList m_rangeEnd;
    QString m_filter;
    QVariantMap m_filterParameters;
    bool m_filtered = false;
    bool m_filterCaseInsensitive = false;
    QPointer<DataSource> m_master;
    QStringList m_masterFields;
    QStringList m_detailFields;
    QVariantList m_masterValues;
    QList<QMetaObject::Connection> m_masterConnections;

    // While open:
    TableLocks* m_locks = nullptr; // the table's use is held (tables of the data folder)
    QString m_from;
    QString m_columnList; // the quoted column names, for reading whole rows
    QString m_schema;
    QList<ColumnDef> m_columns;
    QList<IndexDef> m_indexes;
    QList<OrderPart> m_order;
    QStringList m_orderFields;
    bool m_orderIsRowid = true; // the order is that of the row ids (insertion order)
    std::vector<bool> m_keyColumns; // columns that decide order or membership
    QString m_where;
    QVariantList m_whereValues;
    std::vector<qint64> m_rowids;
    bool m_dirty = false;
    bool m_narrow = false; // the next read of the list tests only the rows it holds
    // The filter's prefix tests (see TranslatedFilter) and the parameters it uses otherwise.
    QList<TranslatedFilter::PrefixTest> m_prefixTests;
    QStringList m_otherParameters;
    // The texts of the prefix tests' fields of the rows in the list, read with it: for each row, one
    // (offset, length) into `bytes` per field of `columns`, length -1 for NULL.
    struct KeptTexts
    {
        bool valid = false;
        QString filter;
        QVariantMap parameters;
        std::vector<int> columns;
        std::string bytes;
        std::vector<std::pair<qint64, int>> cells;
    };
    KeptTexts m_kept;
    std::pair<qint64, qint64> m_listWrites{-1, -1}; // writes() when the list was read
    // A window holds kFirstWindow rows after the list was read (about a screenful, what a list shown anew
    // needs) and twice as many with each further step in the same direction, up to kWindow.
    static constexpr int kFirstWindow = 32;
    static constexpr int kWindow = 256;
    int m_windowRows = kFirstWindow;
    // Rows [m_windowStart, m_windowStart + m_windowSize) of the list: their cells one after another,
    // their texts in one buffer that the current record shares.
    std::vector<Record::Cell> m_windowCells;
    QByteArray m_windowBytes;
    int m_windowStart = 0;
    int m_windowSize = 0;
    int m_lastFetched = -1;
    Statement m_windowFetch;
    Statement m_list;
    Statement m_member;  // whether a row meets the conditions (prepared when first needed)
    Statement m_compare; // how two rows compare in the order (prepared when first needed)
    Statement m_fetch;
    Statement m_insert;
    Statement m_delete;
    std::map<QByteArray, Statement> m_updates;
};

} // namespace db
