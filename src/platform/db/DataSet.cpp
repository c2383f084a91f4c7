/*
 * Presents the rows of a query as a cursor with one current row, which callers read through
 * fields, move over and edit. Opening a cursor sets up the fields and reads the first row; a move
 * then changes the position, loads that row, recalculates the derived fields and notifies the
 * linked data sources. Editing works on a separate value buffer that Post writes out and Cancel
 * drops, and moving the cursor first ends a pending edit. The position may be unknown after Open
 * or Post, so code that needs the row number calls resolvePosition beforehand. The functions that
 * write, reload and lock a row do nothing or refuse here, which leaves a data set read-only unless
 * a subclass supplies them.
 */
#include "platform/db/DataSet.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"

#include <sqlite3.h>

#include <algorithm>

namespace db {

// ---------------------------------------------------------------- Record

namespace {

// "yyyy-MM-dd" (what the layer stores) read without a detour through QString; other text reads invalid.
QDate isoDateFrom(const char* p, int length)
{
    // Checking only the first ten characters means that a longer text such as "2024-03-15 08:30"
    // still gives its date. The length test comes first because the separators are read by index.
    if (length < 10 || p[4] != '-' || p[7] != '-')
        return QDate();
    int digits[8];
    const int at[8] = {0, 1, 2, 3, 5, 6, 8, 9};
    for (int i = 0; i < 8; ++i) {
        const char c = p[at[i]];
        if (c < '0' || c > '9')
            return QDate();
        digits[i] = c - '0';
    }
    return QDate(digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3], digits[4] * 10 + digits[5],
                 digits[6] * 10 + digits[7]);
}

// A flag written as text by another tool; an unreadable one stays text (AsBoolean refuses it).
QVariant booleanCell(const QString& text)
{
    // An empty optional means the text was not recognised as a flag; the caller then gets the
    // original text back instead of a guessed false.
    const std::optional<bool> b = booleanFromText(text);
    return b ? QVariant(*b) : QVariant(text);
}

} // namespace

// Replaces the row held here. The byte buffer is emptied first so that the offsets of the new
// cells start at zero again.
void Record::load(sqlite3_stmt* stmt, int first, int count)
{
    cells.resize(size_t(count));
    bytes.resize(0);
    loadCells(stmt, first, count, cells.data(), bytes);
}

// Copies one row out of the statement, since SQLite's text and blob pointers do not outlive the
// next step. Numbers go into the cell itself, while text and blobs are appended to the shared
// buffer and the cell keeps offset and length. Starting with an empty buffer, "ab" and "cde" get
// offsets 0 and 2 and lengths 2 and 3.
void Record::loadCells(sqlite3_stmt* stmt, int first, int count, Cell* cells, QByteArray& bytes)
{
    for (int c = 0; c < count; ++c) {
        Cell& cell = cells[c];
        const int col = first + c;
        // Asked before any value is fetched, because SQLite leaves the reported type undefined
        // once a column access has converted the value.
        cell.type = sqlite3_column_type(stmt, col);
        switch (cell.type) {
        case SQLITE_INTEGER:
            cell.i = sqlite3_column_int64(stmt, col);
            break;
        case SQLITE_FLOAT:
            cell.d = sqlite3_column_double(stmt, col);
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const char* data = cell.type == SQLITE_TEXT ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, col))
                                                        : static_cast<const char*>(sqlite3_column_blob(stmt, col));
            // The length is asked after the text or blob was fetched: fetching may convert the
            // value, and the byte count has to belong to the converted form.
            cell.length = sqlite3_column_bytes(stmt, col);
            cell.offset = int(bytes.size());
            bytes.append(data, cell.length);
            break;
        }
        default:
            break;
        }
    }
}

// Converts on reading, from the storage class SQLite reported for this cell to the type the field
// declares; the two can differ because SQLite does not bind a column to one type. NULL and a
// column out of range both give an invalid QVariant.
QVariant Record::value(int column, FieldType type) const
{
    if (column < 0 || size_t(column) >= cells.size())
        return QVariant();
    const Cell& cell = cells[size_t(column)];
    switch (cell.type) {
    case SQLITE_INTEGER:
        switch (type) {
        case FieldType::Boolean: return cell.i != 0;
        case FieldType::Float: return double(cell.i);
        case FieldType::LargeInt: return cell.i;
        case FieldType::String:
        case FieldType::Memo: return QString::number(cell.i);
        default: return int(cell.i);
        }
    case SQLITE_FLOAT:
        switch (type) {
        case FieldType::String:
        // Fifteen significant digits hide the rounding noise of binary fractions:
        // 0.30000000000000004 comes out as "0.3".
        case FieldType::Memo: return QString::number(cell.d, 'g', 15);
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::AutoInc: return int(cell.d);
        case FieldType::LargeInt: return qint64(cell.d);
        case FieldType::Boolean: return cell.d != 0;
        default: return cell.d;
        }
    case SQLITE_TEXT: {
        // Dates are parsed straight from the stored bytes, before the QString for the other types
        // is built.
        if (type == FieldType::Date)
            return isoDateFrom(bytes.constData() + cell.offset, cell.length);
        const QString text = QString::fromUtf8(bytes.constData() + cell.offset, cell.length);
        switch (type) {
        case FieldType::Boolean: return booleanCell(text);
        case FieldType::Time: return QTime::fromString(text, Qt::ISODateWithMs);
        case FieldType::DateTime: {
            QString iso = text;
            // SQL text often separates date and time with a space where ISO has a T: "2024-03-15
            // 08:30:00" becomes "2024-03-15T08:30:00" before it is parsed.
            if (iso.size() > 10 && iso[10] == QLatin1Char(' '))
                iso[10] = QLatin1Char('T');
            return QDateTime::fromString(iso, Qt::ISODateWithMs);
        }
        case FieldType::Blob: return text.toUtf8();
        default: return text;
        }
    }
    case SQLITE_BLOB:
        if (type == FieldType::Boolean)
            return booleanCell(QString::fromUtf8(bytes.constData() + cell.offset, cell.length));
        return QByteArray(bytes.constData() + cell.offset, cell.length);
    default:
        return QVariant();
    }
}

// ---------------------------------------------------------------- DataSet

DataSet::DataSet(Database& db) : m_db(db)
{
    m_db.attach(this);
}

DataSet::~DataSet()
{
    // The sources may outlive the data set, so their back pointers are cleared here and do not
    // dangle.
    for (DataSource* source : m_sources)
        source->m_dataSet = nullptr;
    m_db.detach(this);
}

void DataSet::checkActive() const
{
    if (!Active())
        throw Error(QStringLiteral("Diese Operation ist bei einer geschlossenen Datenmenge nicht möglich."));
}

void DataSet::Open()
{
    if (Active())
        return;
    setupFields(openCursor());
    // If the first read fails, the cursor is closed again before the error goes on to the caller;
    // the state has not been switched to Browse at this point.
    try {
        m_hasRecord = fetchFirst(m_current);
    } catch (...) {
        closeCursor();
        throw;
    }
    m_state = DataSetState::Browse;
    m_modified = false;
    if (!m_hasRecord)
        m_current = Record();
    m_pos = m_hasRecord ? 0 : -1;
    // The first row may have been read without the others: its place is looked up when a move needs it.
    m_posKnown = !m_hasRecord;
    calculate();
    setBounds(true, m_pos < 0);
    notifyState();
    notifyData(nullptr);
    if (AfterOpen)
        AfterOpen(*this);
    if (m_hasRecord)
        afterScroll();
}

void DataSet::Close()
{
    if (!Active())
        return;
    // Must come before m_current is emptied, since the lock is released by the rowid of the
    // current row.
    releaseRowLock();
    closeCursor();
    m_state = DataSetState::Inactive;
    m_hasRecord = false;
    m_modified = false;
    m_current = Record();
    std::fill(m_calcValues.begin(), m_calcValues.end(), QVariant());
    m_pos = -1;
    m_posKnown = true;
    setBounds(true, true);
    notifyState();
    notifyData(nullptr);
}

// Brings m_fields in line with the columns of the opened cursor. The data fields come first, in
// column order, and the calculated ones follow. If name, type and size are unchanged, the Field
// objects stay, so references to them survive a reopen; otherwise the data fields are created anew
// and old references to them become invalid.
void DataSet::setupFields(const QList<ColumnDef>& columns)
{
    bool same = m_dataColumns == columns.size();
    for (int i = 0; same && i < columns.size(); ++i) {
        const ColumnDef& have = m_fields[size_t(i)]->m_def;
        same = have.name == columns[i].name && have.type == columns[i].type && have.size == columns[i].size;
    }
    if (!same) {
        std::vector<std::unique_ptr<Field>> fields;
        for (int i = 0; i < columns.size(); ++i)
            fields.push_back(std::make_unique<Field>(*this, columns[i], i, false));
        // Calculated fields are moved over as pointers, so their objects keep their addresses even
        // when the data columns change.
        for (size_t i = size_t(m_dataColumns); i < m_fields.size(); ++i)
            fields.push_back(std::move(m_fields[i]));
        m_fields = std::move(fields);
        m_dataColumns = int(columns.size());
        m_fieldIndex.clear();
    }
    // Both buffers are indexed by data column and have to match m_dataColumns before Edit or
    // Insert fills them.
    m_editValues.assign(size_t(m_dataColumns), QVariant());
    m_changed.assign(size_t(m_dataColumns), false);
}

Field& DataSet::AddCalcField(const QString& name, FieldType type, int size)
{
    if (Active())
        throw Error(QStringLiteral("Berechnete Felder können nur bei geschlossener Datenmenge angelegt werden."));
    if (FindField(name))
        throw Error(QStringLiteral("Das Feld '%1' existiert bereits.").arg(name));
    ColumnDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    // The slot of a calculated field counts within m_calcValues, not within m_fields. It is taken
    // from the size before the value is added, so the first such field gets slot 0.
    m_fields.push_back(std::make_unique<Field>(*this, def, int(m_calcValues.size()), true));
    m_calcValues.emplace_back();
    // The search for a duplicate above may have built the index without the new field; emptying it
    // makes the next lookup build it again.
    m_fieldIndex.clear();
    return *m_fields.back();
}

Field* DataSet::FindField(const QString& name) const
{
    // Made when a field is first looked up by name: many queries are read by column number only.
    if (m_fieldIndex.isEmpty())
        for (size_t i = 0; i < m_fields.size(); ++i)
            m_fieldIndex.insert(m_fields[i]->FieldName(), int(i));
    const auto it = m_fieldIndex.constFind(name);
    if (it != m_fieldIndex.constEnd())
        return m_fields[size_t(*it)].get();
    // A name in different case is missed by the index and found by this linear scan, which also
    // runs to its end for names that do not exist.
    for (const auto& f : m_fields)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field& DataSet::FieldByName(const QString& name) const
{
    if (Field* f = FindField(name))
        return *f;
    throw Error(QStringLiteral("Feld '%1' nicht gefunden.").arg(name));
}

// Turns a list such as "Name; City" into column numbers, in the order given. Calculated fields are
// refused because their slot is no column number and would address some other column.
QList<int> DataSet::columnsOf(const QString& fieldNames) const
{
    QList<int> result;
    for (const QString& raw : fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const Field& f = FieldByName(raw.trimmed());
        if (f.Calculated())
            throw Error(QStringLiteral("Das berechnete Feld '%1' kann hier nicht verwendet werden.").arg(f.FieldName()));
        result << f.m_slot;
    }
    return result;
}

// ---------------------------------------------------------------- values

QVariant DataSet::fieldValue(const Field& f) const
{
    if (f.m_calculated)
        return m_calcValues[size_t(f.m_slot)];
    if (m_view)
        return m_view->value(f.m_slot, f.m_def.type);
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return m_editValues[size_t(f.m_slot)];
    if (!m_hasRecord)
        return QVariant();
    return m_current.value(f.m_slot, f.m_def.type);
}

void DataSet::setFieldValue(Field& f, const QVariant& value)
{
    // While a RowView is active, the one permitted write is OnCalcFields filling in calculated
    // fields for the row shown.
    if (m_view && !(f.m_calculated && m_calculating))
        throw Error(QStringLiteral("Eine Zeile der Liste kann nicht geändert werden."));
    if (f.m_calculated) {
        m_calcValues[size_t(f.m_slot)] = f.convert(value);
        return;
    }
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw Error(QStringLiteral("Die Datenmenge ist nicht im Bearbeitungs- oder Einfügemodus."));
    QVariant& slot = m_editValues[size_t(f.m_slot)];
    QVariant old = slot;
    slot = f.convert(value);
    // OnValidate runs with the new value already in place, so the handler reads it through the
    // field. If it throws, the old value returns, and the change marks, OnChange and the
    // notification are not reached.
    if (f.OnValidate) {
        try {
            f.OnValidate(f);
        } catch (...) {
            m_editValues[size_t(f.m_slot)] = old;
            throw;
        }
    }
    m_changed[size_t(f.m_slot)] = true;
    m_modified = true;
    if (f.OnChange)
        f.OnChange(f);
    calculate();
    notifyData(&f);
}

// Fills the calculated fields for whatever row fieldValue currently delivers. The handler starts
// from empty values, so nothing of the previous row remains in a field it leaves out.
void DataSet::calculate()
{
    if (!OnCalcFields || m_calculating || m_calcValues.empty())
        return;
    if (!m_view && !m_hasRecord && m_state != DataSetState::Insert)
        return;
    // Stops recursion: a handler that sets a data field during an edit comes back here through
    // setFieldValue and returns at once.
    m_calculating = true;
    std::fill(m_calcValues.begin(), m_calcValues.end(), QVariant());
    try {
        OnCalcFields(*this);
    } catch (...) {
        m_calculating = false;
        throw;
    }
    m_calculating = false;
}

// ---------------------------------------------------------------- cursor

void DataSet::loadCurrent()
{
    if (m_pos >= 0) {
        fetchRow(m_pos, m_current);
        m_hasRecord = true;
    } else {
        m_current = Record();
        m_hasRecord = false;
    }
    calculate();
}

bool DataSet::fetchFirst(Record& into)
{
    if (rowCount() == 0)
        return false;
    fetchRow(0, into);
    return true;
}

// Finds the number of the current row by its rowid after Open or Post left it open. Moves and
// RecNo depend on m_pos and call this first.
void DataSet::resolvePosition()
{
    if (m_posKnown)
        return;
    // Set before the lookup because loadCurrent can run OnCalcFields, and a handler asking for
    // RecNo would otherwise start the lookup again.
    m_posKnown = true;
    const int n = rowCount();
    int p = m_hasRecord ? positionOf(m_current.rowid) : -1;
    // With no rows left, n - 1 is -1, which is the position that stands for no row; otherwise the
    // old place is limited to the last row.
    if (p < 0) {
        // The row left the data set (filter, range): stay at the same place.
        p = std::min(std::max(m_pos, 0), n - 1);
        m_pos = p;
        loadCurrent();
        return;
    }
    m_pos = p;
}

void DataSet::setBounds(bool bof, bool eof)
{
    m_bof = bof;
    m_eof = eof;
}

// Takes -1 for "no row". The record and its calculated fields are loaded before the sources are
// notified, so their handlers read the new row.
void DataSet::goTo(int pos)
{
    m_pos = pos;
    loadCurrent();
    notifyData(nullptr);
}

void DataSet::afterScroll()
{
    if (!AfterScroll)
        return;
    AfterScroll(*this);
    // The data sources heard of the new row before the handler ran (details follow their master there);
    // what they show is drawn again from the state the handler keeps for the row.
    notifyData(nullptr);
}

void DataSet::First()
{
    checkActive();
    CheckBrowseMode();
    resolvePosition();
    const int n = rowCount();
    goTo(n > 0 ? 0 : -1);
    setBounds(true, n == 0);
    afterScroll();
}

void DataSet::Last()
{
    checkActive();
    CheckBrowseMode();
    resolvePosition();
    const int n = rowCount();
    goTo(n - 1);
    setBounds(n == 0, true);
    afterScroll();
}

void DataSet::Next()
{
    MoveBy(1);
}

void DataSet::Prior()
{
    MoveBy(-1);
}

// Moves as far as the rows allow and returns the signed distance really covered.
int DataSet::MoveBy(int distance)
{
    checkActive();
    CheckBrowseMode();
    resolvePosition();
    const int n = rowCount();
    if (n == 0) {
        setBounds(true, true);
        return 0;
    }
    const int target = std::clamp(m_pos + distance, 0, n - 1);
    const int moved = target - m_pos;
    // A bound is reported when the move falls short, not on arriving at the edge row. With 10
    // rows, at index 8, a move by 5 covers 1 and sets Eof; a move by 1 reaches the last row with
    // Eof still false, and the next one sets it. A loop over Next relies on this to handle the
    // last row.
    if (distance > 0)
        setBounds(false, moved < distance);
    else if (distance < 0)
        setBounds(moved > distance, false);
    if (moved != 0) {
        goTo(target);
        afterScroll();
    }
    return moved;
}

bool DataSet::IsEmpty()
{
    checkActive();
    // A new row that has not been posted counts as content, although the cursor does not contain
    // it yet.
    return m_state != DataSetState::Insert && rowCount() == 0;
}

int DataSet::RecNo()
{
    checkActive();
    resolvePosition();
    // Counts from 1; an empty data set has position -1 and so gives 0.
    return m_pos + 1;
}

void DataSet::SetRecNo(int recNo)
{
    checkActive();
    CheckBrowseMode();
    resolvePosition();
    const int n = rowCount();
    if (n == 0)
        return;
    // Numbers out of range go to the nearest row: with 10 rows, 0 leads to the first and 99 to the
    // last.
    const int target = std::clamp(recNo - 1, 0, n - 1);
    setBounds(false, false);
    if (target != m_pos) {
        goTo(target);
        afterScroll();
    }
}

int DataSet::RecordCount()
{
    checkActive();
    return rowCount();
}

// Moves to the first matching row and returns true; without a match the cursor stays on its row
// and the bounds keep their values. A pending edit is ended in both cases.
bool DataSet::Locate(const QString& fields, const QVariant& values, LocateOptions options)
{
    checkActive();
    CheckBrowseMode();
    const QList<int> columns = columnsOf(fields);
    const QVariantList list = values.typeId() == QMetaType::QVariantList ? values.toList() : QVariantList{values};
    if (list.size() != columns.size())
        throw Error(QStringLiteral("Die Anzahl der Suchwerte passt nicht zu den Feldern %1.").arg(fields));
    QVariantList converted;
    // The search values are converted to the field types first, so that they compare with the
    // stored values as like with like.
    for (int i = 0; i < columns.size(); ++i)
        converted << m_fields[size_t(columns[i])]->convert(list[i]);
    resolvePosition();
    const int p = locateRow(columns, converted, options);
    if (p < 0)
        return false;
    setBounds(false, false);
    goTo(p);
    afterScroll();
    return true;
}

// Reads the rows from the start until all columns match, so the cost grows with the number of
// rows. It uses a record of its own and leaves m_current alone.
int DataSet::locateRow(const QList<int>& columns, const QVariantList& values, LocateOptions options)
{
    const int n = rowCount();
    Record row;
    for (int pos = 0; pos < n; ++pos) {
        fetchRow(pos, row);
        bool match = true;
        for (int i = 0; match && i < columns.size(); ++i) {
            const Field& f = *m_fields[size_t(columns[i])];
            const QVariant have = row.value(columns[i], f.DataType());
            const QVariant& want = values[i];
            if (!have.isValid() || !want.isValid()) {
                // An empty value matches only another empty one, so searching for an invalid
                // QVariant finds rows where the column is NULL.
                match = !have.isValid() && !want.isValid();
            } else if (f.DataType() == FieldType::String || f.DataType() == FieldType::Memo) {
                const Qt::CaseSensitivity cs = options.testFlag(LocateOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
                match = options.testFlag(LocateOption::PartialKey) ? have.toString().startsWith(want.toString(), cs)
                                                                    : have.toString().compare(want.toString(), cs) == 0;
            } else {
                match = have == want;
            }
        }
        if (match)
            return pos;
    }
    return -1;
}

// Fetches the rows anew and goes to the first one, or back to the same rowid if keepRecord is set
// and the row is still there. The rowid is noted before the refresh, and AfterScroll is raised
// whenever there is a row, even the same one.
void DataSet::reopenRows(bool keepRecord)
{
    CheckBrowseMode();
    resolvePosition();
    const qint64 rowid = m_current.rowid;
    const bool had = m_hasRecord;
    refreshCursor();
    const int n = rowCount();
    int p = keepRecord && had ? positionOf(rowid) : -1;
    if (p < 0)
        p = n > 0 ? 0 : -1;
    setBounds(p <= 0, n == 0);
    goTo(p);
    if (m_hasRecord)
        afterScroll();
}

void DataSet::Refresh()
{
    checkActive();
    CheckBrowseMode();
    resolvePosition();
    const qint64 rowid = m_current.rowid;
    const bool had = m_hasRecord;
    refreshCursor();
    const int n = rowCount();
    int p = had && n > 0 ? positionOf(rowid) : -1;
    // A row that is gone leaves the cursor at its place; rows that came into an empty data set put it on
    // the first of them.
    if (p < 0 && n > 0)
        p = std::clamp(m_pos, 0, n - 1);
    goTo(p);
    if (n == 0)
        setBounds(true, true);
    else if (!had)
        setBounds(true, false);
    // AfterScroll is raised only if the cursor stands on a different row than before; a reread of
    // the same row is reported through notifyData in goTo alone.
    if (m_hasRecord && (!had || m_current.rowid != rowid))
        afterScroll();
}

// ---------------------------------------------------------------- editing

void DataSet::CheckBrowseMode()
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        // Lets the linked sources hand over input that has not reached the fields yet. This can
        // set m_modified, so it has to happen before the choice between Post and Cancel.
        notifyUpdateData();
        if (m_modified)
            Post();
        else
            Cancel();
    }
}

void DataSet::Edit()
{
    checkActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return;
    if (!CanModify())
        throw Error(QStringLiteral("Die Datenmenge kann nicht geändert werden."));
    if (rowCount() == 0) {
        Append();
        return;
    }
    if (BeforeEdit)
        BeforeEdit(*this);
    resolvePosition();
    // Locked first, then read: what is edited is the row as it stands now, and nobody else changes it.
    lockRow(m_current.rowid);
    // Set only after lockRow has returned: if locking throws, there is no lock to release.
    m_rowLocked = true;
    Record fresh;
    bool found = false;
    try {
        found = reloadRow(m_current.rowid, fresh);
    } catch (...) {
        releaseRowLock();
        throw;
    }
    if (!found) {
        releaseRowLock();
        // Refresh moves the cursor off the deleted row before the error is raised, so the caller
        // is left on a row that exists.
        Refresh();
        throw Error(QStringLiteral("Der Datensatz wurde inzwischen von einem anderen Benutzer gelöscht."));
    }
    m_current = std::move(fresh);
    for (int i = 0; i < m_dataColumns; ++i)
        m_editValues[size_t(i)] = m_current.value(i, m_fields[size_t(i)]->DataType());
    // Cleared after the buffer is filled, so the marks afterwards name just the columns set during
    // this edit, which updateRow receives.
    std::fill(m_changed.begin(), m_changed.end(), false);
    m_modified = false;
    m_state = DataSetState::Edit;
    calculate();
    notifyState();
    notifyData(nullptr);
}

void DataSet::Insert()
{
    startInsert(false);
}

void DataSet::Append()
{
    startInsert(true);
}

void DataSet::startInsert(bool append)
{
    checkActive();
    CheckBrowseMode();
    if (!CanModify())
        throw Error(QStringLiteral("Die Datenmenge kann nicht geändert werden."));
    if (BeforeInsert)
        BeforeInsert(*this);
    resolvePosition();
    // The current record stays loaded while the new row is entered, so Cancel needs little more
    // than this position to return.
    m_savedPos = m_pos;
    if (append)
        setBounds(false, true);
    for (int i = 0; i < m_dataColumns; ++i)
        m_editValues[size_t(i)] = defaultValue(i);
    std::fill(m_changed.begin(), m_changed.end(), false);
    m_state = DataSetState::Insert;
    calculate();
    if (OnNewRecord)
        OnNewRecord(*this);
    // Values set by OnNewRecord mark the row as modified; resetting this lets CheckBrowseMode
    // discard a new row the user never touched instead of posting it.
    m_modified = false;
    notifyState();
    notifyData(nullptr);
    if (AfterInsert)
        AfterInsert(*this);
}

// Writes the edit buffer, then reads the row back so that the current record shows what was
// stored. If a handler or the write throws, the state, the buffer and any row lock stay as they
// are, and the user can correct the input and post again.
void DataSet::Post()
{
    checkActive();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    notifyUpdateData();
    if (BeforePost)
        BeforePost(*this);
    qint64 rowid = m_current.rowid;
    if (m_state == DataSetState::Insert)
        rowid = insertRow(m_editValues);
    else if (std::find(m_changed.begin(), m_changed.end(), true) != m_changed.end())
        updateRow(rowid, m_editValues, m_changed);
    // Released while m_current is still the row that was locked, because unlocking takes its rowid
    // from there.
    releaseRowLock();
    Record fresh;
    if (reloadRow(rowid, fresh)) {
        m_current = std::move(fresh);
        m_hasRecord = true;
    }
    // The written values may have changed the place of the row in the order or taken it out of the
    // filter, so its number is looked up at the next need.
    m_posKnown = false;
    m_state = DataSetState::Browse;
    m_modified = false;
    setBounds(false, false);
    calculate();
    notifyState();
    notifyData(nullptr);
    if (AfterPost)
        AfterPost(*this);
}

void DataSet::Cancel()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    const bool inserting = m_state == DataSetState::Insert;
    releaseRowLock();
    m_state = DataSetState::Browse;
    m_modified = false;
    if (inserting) {
        m_pos = m_savedPos;
        const int n = rowCount();
        setBounds(n == 0, n == 0);
    }
    calculate();
    notifyState();
    notifyData(nullptr);
    if (AfterCancel)
        AfterCancel(*this);
}

void DataSet::Delete()
{
    checkActive();
    // A row being inserted is not stored yet, so deleting it just means dropping the input.
    if (m_state == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (!CanModify())
        throw Error(QStringLiteral("Die Datenmenge kann nicht geändert werden."));
    if (m_state == DataSetState::Edit)
        Cancel();
    resolvePosition();
    if (!m_hasRecord)
        throw Error(QStringLiteral("Die Operation ist bei einer leeren Datenmenge nicht möglich."));
    if (BeforeDelete)
        BeforeDelete(*this);
    deleteRow(m_current.rowid);
    const int n = rowCount();
    // The next row moves up into the freed place, so the position normally stays. Deleting index 4
    // of 5 rows leaves n = 4 and goes to 3; deleting the only row gives -1.
    if (m_pos >= n)
        m_pos = n - 1;
    goTo(m_pos);
    setBounds(n == 0, n == 0);
    if (AfterDelete)
        AfterDelete(*this);
    if (m_hasRecord)
        afterScroll();
}

qint64 DataSet::insertRow(const std::vector<QVariant>&)
{
    throw Error(QStringLiteral("Die Datenmenge kann nicht geändert werden."));
}

void DataSet::updateRow(qint64, const std::vector<QVariant>&, const std::vector<bool>&)
{
    throw Error(QStringLiteral("Die Datenmenge kann nicht geändert werden."));
}

void DataSet::deleteRow(qint64)
{
    throw Error(QStringLiteral("Die Datenmenge kann nicht geändert werden."));
}

// Edit takes false to mean that the row is gone, so a subclass that allows editing has to override
// this.
bool DataSet::reloadRow(qint64, Record&)
{
    return false;
}

void DataSet::lockRow(qint64)
{
}

void DataSet::unlockRow(qint64)
{
}

void DataSet::releaseRowLock()
{
    if (m_rowLocked) {
        // Cleared before the call, so an error in unlockRow does not lead to a second attempt on a
        // later release.
        m_rowLocked = false;
        unlockRow(m_current.rowid);
    }
}

QVariant DataSet::defaultValue(int) const
{
    return QVariant();
}

// ---------------------------------------------------------------- row view

RowView::RowView(DataSet& dataSet, int pos) : m_dataSet(dataSet)
{
    dataSet.checkActive();
    if (dataSet.m_view)
        throw Error(QStringLiteral("Die Datenmenge zeigt schon eine Zeile der Liste."));
    if (pos < 0 || pos >= dataSet.rowCount())
        throw Error(QStringLiteral("Die Zeile %1 gibt es in der Datenmenge nicht.").arg(pos + 1));
    dataSet.fetchRow(pos, m_record);
    // Copied rather than moved, because calculate needs the vector at its full size to fill it for
    // the viewed row.
    m_calcValues = dataSet.m_calcValues;
    dataSet.m_view = &m_record;
    try {
        dataSet.calculate();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the data set is
        // put back by hand here.
        dataSet.m_view = nullptr;
        dataSet.m_calcValues = std::move(m_calcValues);
        throw;
    }
}

RowView::~RowView()
{
    m_dataSet.m_view = nullptr;
    m_dataSet.m_calcValues = std::move(m_calcValues);
}

// ---------------------------------------------------------------- notifications

void DataSet::DisableControls()
{
    ++m_disableCount;
}

void DataSet::EnableControls()
{
    // Calls nest, and the last one to match sends a single full update in place of the
    // notifications held back. An extra call without DisableControls has no effect.
    if (m_disableCount > 0 && --m_disableCount == 0) {
        notifyState();
        notifyData(nullptr);
    }
}

void DataSet::notifyState()
{
    if (m_disableCount > 0)
        return;
    const QList<DataSource*> sources = m_sources; // a handler may link or unlink sources
    for (DataSource* s : sources)
        emit s->stateChanged();
}

// A null field stands for the whole row; otherwise one field has changed.
void DataSet::notifyData(Field* field)
{
    if (m_disableCount > 0)
        return;
    const QList<DataSource*> sources = m_sources; // a handler may link or unlink sources
    for (DataSource* s : sources)
        emit s->dataChanged(field);
}

// While the controls are disabled, the sources are not asked, and Post works with the values
// already in the edit buffer.
void DataSet::notifyUpdateData()
{
    if (m_disableCount > 0)
        return;
    const QList<DataSource*> sources = m_sources; // a handler may link or unlink sources
    for (DataSource* s : sources)
        emit s->updateData();
}

} // namespace db
