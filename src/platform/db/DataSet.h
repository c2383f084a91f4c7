#pragma once

#include "platform/db/Field.h"
#include "platform/db/Schema.h"

#include <QFlags>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace db {

class Database;
class DataSource;
class RowView;

enum class DataSetState { Inactive, Browse, Edit, Insert };

enum class LocateOption { CaseInsensitive = 0x1, PartialKey = 0x2 };
Q_DECLARE_FLAGS(LocateOptions, LocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(LocateOptions)

// The stored values of one row as read from SQLite, converted to field values only when read.
struct Record
{
    struct Cell
    {
        qint64 i = 0;
        double d = 0;
        int offset = 0;
        int length = 0;
        int type = 0; // SQLite storage class; 0 = not loaded
    };
    std::vector<Cell> cells;
    QByteArray bytes;
    qint64 rowid = 0;

    // Fills the cells from columns [first, first + count) of a statement on a row.
    void load(sqlite3_stmt* stmt, int first, int count);
    // The same into cells whose texts are appended to a shared buffer (rows read in one go).
    static void loadCells(sqlite3_stmt* stmt, int first, int count, Cell* cells, QByteArray& bytes);
    QVariant value(int column, FieldType type) const;
};

// The cursor, fields, states and events shared by Table and Query (classic desktop data-set model).
// Moves leave edit or insert state first (posting a modified record, cancelling an untouched one).
class DataSet
{
public:
    using Event = std::function<void(DataSet&)>;

    explicit DataSet(Database& db);
    virtual ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    Database& database() const { return m_db; }

    void Open();
    void Close();
    bool Active() const { return m_state != DataSetState::Inactive; }
    DataSetState State() const { return m_state; }

    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    bool IsEmpty();
    // 1-based position of the current record; 0 when the data set is empty.
    int RecNo();
    void SetRecNo(int recNo);
    int RecordCount();

    int FieldCount() const { return int(m_fields.size()); }
    Field& Fields(int index) const { return *m_fields.at(size_t(index)); }
    Field& FieldByName(const QString& name) const;
    Field* FindField(const QString& name) const;
    // Declares a calculated field (filled by OnCalcFields); declare before Open.
    Field& AddCalcField(const QString& name, FieldType type, int size = 0);

    // Moves to the first record (in the current order) whose fields ("A;B") hold the values.
    // values: one value, or a QVariantList with one value per field.
    bool Locate(const QString& fields, const QVariant& values, LocateOptions options = {});

    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    void Refresh();
    bool Modified() const { return m_modified; }
    // Posts a modified record or cancels an untouched one.
    void CheckBrowseMode();
    virtual bool CanModify() const { return true; }

    // Suspends data-source notifications (nested); the last EnableControls reports a data change.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }

    Event AfterOpen;
    Event BeforeInsert;
    Event AfterInsert;
    Event OnNewRecord;
    Event BeforeEdit;
    Event BeforePost;
    Event AfterPost;
    Event AfterCancel;
    Event BeforeDelete;
    Event AfterDelete;
    Event AfterScroll;
    Event OnCalcFields;

protected:
    // --- what a concrete data set provides ---
    // Opens the cursor and returns the data columns (field definitions).
    virtual QList<ColumnDef> openCursor() = 0;
    virtual void closeCursor() = 0;
    virtual int rowCount() = 0;
    virtual void fetchRow(int pos, Record& into) = 0;
    // The first row, read when the data set opens; false when there is none. Default: through fetchRow.
    virtual bool fetchFirst(Record& into);
    // After a write or a refresh: the position of the row, or -1 when it is not in the data set.
    virtual int positionOf(qint64 rowid) = 0;
    // Writes; return the row id of the row written. Defaults refuse (read-only data sets).
    virtual qint64 insertRow(const std::vector<QVariant>& values);
    virtual void updateRow(qint64 rowid, const std::vector<QVariant>& values, const std::vector<bool>& changed);
    virtual void deleteRow(qint64 rowid);
    // Re-reads the current row before it is edited; false when it no longer exists.
    virtual bool reloadRow(qint64 rowid, Record& into);
    // Pessimistic locking: Edit locks the row before it re-reads it, Post and Cancel give it back
    // (defaults: nothing to lock).
    virtual void lockRow(qint64 rowid);
    virtual void unlockRow(qint64 rowid);
    virtual void refreshCursor() = 0;
    // Position of the first matching row, -1 when none (default: reads the rows one by one).
    virtual int locateRow(const QList<int>& columns, const QVariantList& values, LocateOptions options);
    // Default values of a new record (per data column).
    virtual QVariant defaultValue(int column) const;

    // Re-reads the row set after a change of order, range, filter or parameters; stays on the current
    // record when asked and it is still there, otherwise goes to the first row.
    void reopenRows(bool keepRecord);
    // The column numbers of "A;B", throwing for unknown names.
    QList<int> columnsOf(const QString& fieldNames) const;
    int dataColumnCount() const { return m_dataColumns; }
    const Record& currentRecord() const { return m_current; }
    void checkActive() const;

private:
    friend class Field;
    friend class DataSource;
    friend class RowView;

    QVariant fieldValue(const Field& f) const;
    void setFieldValue(Field& f, const QVariant& value);
    void setupFields(const QList<ColumnDef>& columns);
    void loadCurrent();
    void goTo(int pos);
    void resolvePosition();
    void setBounds(bool bof, bool eof);
    void startInsert(bool append);
    void calculate();
    void afterScroll();
    void notifyState();
    void notifyData(Field* field);
    void notifyUpdateData();
    void releaseRowLock();

    Database& m_db;
    std::vector<std::unique_ptr<Field>> m_fields;
    mutable QHash<QString, int> m_fieldIndex; // by exact name, made on first use
    int m_dataColumns = 0;
    std::vector<QVariant> m_calcValues;
    std::vector<QVariant> m_editValues;
    std::vector<bool> m_changed;
    Record m_current;
    bool m_hasRecord = false;
    int m_pos = -1;
    bool m_posKnown = true; // false after a write: the row's place is looked up when next needed
    int m_savedPos = -1;
    bool m_bof = true;
    bool m_eof = true;
    bool m_modified = false;
    bool m_rowLocked = false; // the row in edit (m_current.rowid) is locked
    bool m_calculating = false;
    int m_disableCount = 0;
    DataSetState m_state = DataSetState::Inactive;
    QList<DataSource*> m_sources;
    const Record* m_view = nullptr; // the row a RowView shows
};

// Shows another row of the current order through the fields for a list view, without moving the
// cursor: while it lives, the fields (calculated ones and display texts included) read row pos
// (0-based) and refuse writes; the current record, the state, the edit values and the events stay
// as they are, and no data source hears of it. One at a time per data set.
class RowView
{
public:
    RowView(DataSet& dataSet, int pos);
    ~RowView();
    RowView(const RowView&) = delete;
    RowView& operator=(const RowView&) = delete;

private:
    DataSet& m_dataSet;
    Record m_record;
    std::vector<QVariant> m_calcValues; // those of the current record, given back at the end
};

} // namespace db
