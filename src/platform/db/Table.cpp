/*
 * Presents one SQLite table as a data set, by way of a list of row ids and a window of loaded
 * rows. Opening finds the schema, takes a use lock for stored tables and prepares the statements;
 * computeOrder, then computeWhere, turn index, range, filter and master link into SQL. buildList
 * reads the ids in that order once m_dirty asks for it, and fetchRow serves cells from the window
 * that loadWindow fills. Writes go by row id, then patch the list or mark it dirty, and set
 * m_windowSize to 0 so that cells are read again.
 */
#include "platform/db/Table.h"

#include "platform/db/Catalogue.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Filter.h"
#include "platform/db/TableLocks.h"
#include "platform/db/TextMatch.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>

namespace db {
namespace {

// Row ids [start, end) as a JSON array, for json_each.
std::string rowidArray(const std::vector<qint64>& rowids, size_t start, size_t end)
{
    // A 64-bit number takes at most 20 characters with its sign, plus one comma, and the brackets
    // take 2. Three ids reserve 65 bytes; 5, 12 and 7 fill 8 of them as [5,12,7], and the resize
    // below cuts off the rest.
    std::string list((end - start) * 21 + 2, '\0');
    char* p = list.data();
    *p++ = '[';
    for (size_t i = start; i < end; ++i) {
        if (i > start)
            *p++ = ',';
        p = std::to_chars(p, list.data() + list.size(), rowids[i]).ptr;
    }
    *p++ = ']';
    list.resize(size_t(p - list.data()));
    return list;
}

// The fields the prefix tests look at, each once, in the order of the tests: read with the list, in this order.
std::vector<int> prefixTestColumns(const QList<TranslatedFilter::PrefixTest>& tests)
{
    // Tests on columns 4, 2 and 4 give {4, 2}. computeWhere selects the fields in this order and
    // narrowInMemory finds a cell by its place here, so both must use the same sequence.
    std::vector<int> columns;
    for (const TranslatedFilter::PrefixTest& t : tests)
        if (std::find(columns.begin(), columns.end(), t.column) == columns.end())
            columns.push_back(t.column);
    return columns;
}

} // namespace

Table::Table(Database& db, const QString& tableName, Storage storage)
    : DataSet(db), m_tableName(tableName), m_storage(storage)
{
}

Table::~Table()
{
    // Closed while the object is still a Table, since virtual calls from the base destructor no
    // longer reach this class. The master's connections hold a lambda with this object's pointer,
    // so they are cut before it goes.
    Close();
    for (const auto& c : m_masterConnections)
        QObject::disconnect(c);
}

void Table::checkInactive() const
{
    if (Active())
        throw Error(QStringLiteral("Die Tabelle %1 ist geöffnet.").arg(m_tableName));
}

void Table::SetTableName(const QString& name)
{
    // An open table has its name built into m_from and into the prepared statements, so the name
    // may change only while it is closed.
    checkInactive();
    m_tableName = name;
}

void Table::SetExclusive(bool exclusive)
{
    // The flag is passed to acquireUse on opening and again to releaseUse on closing; both calls
    // must see the same value.
    checkInactive();
    m_exclusive = exclusive;
}

void Table::OpenWithRepair()
{
    try {
        Open();
        return;
    } catch (const Error& e) {
        // A table that another program holds is not damaged: the lock retries have run already. A file that
        // cannot be written, or is no database at all, a repair cannot mend.
        const FileFault fault = e.fileFault();
        // The low byte of an extended SQLite result code is its primary code, so the mask also
        // catches extended forms of SQLITE_NOTADB. These cases are thrown on unchanged, and no
        // repair is tried.
        if (e.isLocked() || (fault != FileFault::None && fault != FileFault::Damaged) || (e.code() & 0xff) == SQLITE_NOTADB)
            throw;
    }
    Close();
    try {
        database().RepairTable(m_tableName);
    } catch (const Error&) {
        // The second open reports what is still wrong.
    }
    Open();
}

bool Table::CanModify() const
{
    // Judged by the schema found on opening. closeCursor clears m_schema, so the answer tells
    // something about an open table only.
    return m_schema != QLatin1String(Database::CodesSchema);
}

QString Table::schema() const
{
    // Names the schema CreateTable writes to. m_schema, in contrast, is where openCursor found an
    // existing table.
    return m_storage == Storage::Memory ? QString::fromLatin1(Database::MemorySchema) : QStringLiteral("main");
}

// ---------------------------------------------------------------- open and order

QList<ColumnDef> Table::openCursor()
{
    m_schema = database().SchemaOf(m_tableName, m_storage);
    if (m_schema.isEmpty())
        throw Error(QStringLiteral("Die Tabelle %1 existiert nicht.").arg(m_tableName));
    if (m_storage == Storage::Data) {
        TableLocks& locks = database().locksOf(m_tableName);
        locks.acquireUse(m_exclusive);
        // Set only once acquireUse has returned: if that throws, m_locks stays null and no later
        // closeCursor gives back a use that was never taken.
        m_locks = &locks;
    }
    try {
        prepareCursor();
    } catch (...) {
        // A half-finished opening gives back its statements and its use of the table before the
        // error goes on; otherwise the table would stay in use with no cursor open.
        closeCursor();
        throw;
    }
    return m_columns;
}

void Table::prepareCursor()
{
    // The steps below depend on each other: computeOrder looks fields up in m_columns and
    // m_indexes, and computeWhere needs the order for a range and the master values for the link.
    m_from = quoteIdentifier(m_schema) + QLatin1Char('.') + quoteIdentifier(m_tableName);
    m_columns = database().Columns(m_tableName, m_storage);
    m_indexes = database().Indexes(m_tableName, m_storage);
    computeOrder();
    m_masterValues = masterValues();
    computeWhere();

    QStringList names;
    QStringList marks;
    for (const ColumnDef& c : m_columns) {
        names << quoteIdentifier(c.name);
        marks << QStringLiteral("?");
    }
    const Database& connection = database();
    m_columnList = names.join(QStringLiteral(", "));
    // The row id is result column 0, so the table's own columns start at 1; reloadRow and
    // fetchFirst load from there.
    m_fetch = Statement(connection, QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid = ?").arg(m_columnList, m_from));
    // A window's row ids go in as one JSON array and are looked up one after the other (cheaper than
    // "rowid IN (...)", which builds a temporary index first); each result row names its place.
    QStringList qualified;
    for (const ColumnDef& c : m_columns)
        qualified << QStringLiteral("t.") + quoteIdentifier(c.name);
    // In SQLite, CROSS JOIN fixes the join order: the array is the outer loop and each value
    // becomes one row id lookup. w.key is the zero-based place in the array; an id without a row
    // gives no result row.
    m_windowFetch = Statement(connection, QStringLiteral("SELECT w.key, %1 FROM json_each(?) AS w CROSS JOIN %2 AS t ON t.rowid = w.value")
                                     .arg(qualified.join(QStringLiteral(", ")), m_from));
    // In the codes schema m_insert and m_delete stay unprepared.
    if (CanModify()) {
        m_insert = Statement(connection, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(m_from, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
        m_delete = Statement(connection, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(m_from));
    }
    m_updates.clear();
    m_rowids.clear();
    // No row is read yet. The first call that needs the list builds it, while fetchFirst can show
    // a record without it.
    m_dirty = true;
    m_windowSize = 0;
}

void Table::closeCursor()
{
    // Also cleans up after an opening that failed halfway, so each step here must be harmless on a
    // member that was never set.
    m_fetch = Statement();
    m_windowFetch = Statement();
    m_windowSize = 0;
    m_insert = Statement();
    m_delete = Statement();
    m_list = Statement();
    m_member = Statement();
    m_compare = Statement();
    m_updates.clear();
    m_rowids.clear();
    // clear alone keeps the vector's capacity, which for a large table would stay allocated while
    // it is closed.
    m_rowids.shrink_to_fit();
    m_kept = KeptTexts();
    m_dirty = false;
    m_schema.clear();
    // Null unless the storage is Storage::Data, and set back to null so that a second call does
    // not release the use twice.
    if (m_locks) {
        m_locks->releaseUse(m_exclusive);
        m_locks = nullptr;
    }
}

int Table::columnIndex(const QString& name) const
{
    // Ignores case and outer blanks. An unknown name throws instead of giving -1, so callers may
    // use the result as a subscript at once.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    throw Error(QStringLiteral("Feld '%1' nicht gefunden.").arg(name));
}

QList<IndexDef> Table::IndexDefs() const
{
    return database().Indexes(m_tableName, m_storage);
}

void Table::computeOrder()
{
    // A list of field names wins over an index name; with neither, the primary index gives the
    // order. If there is no primary index either, m_order stays empty and rows come by row id.
    m_order.clear();
    // The comparison statement has the order written into its SQL; listPosition prepares it again
    // when needed.
    m_compare = Statement();
    const IndexDef* index = nullptr;
    if (!m_indexFieldNames.isEmpty()) {
        for (const QString& f : m_indexFieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const bool absteigend = f.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive);
            // The ending " DESC" is 5 characters long: "Name DESC" gives the column Name with
            // descending set. Orders given by field names are always case-sensitive.
            m_order << OrderPart{columnIndex(absteigend ? f.chopped(5).trimmed() : f.trimmed()), absteigend, false};
        }
    } else {
        for (const IndexDef& i : m_indexes) {
            // Without an index name this looks for the primary index, with one for another index
            // of that name.
            if (m_indexName.isEmpty() ? i.primary : (!i.primary && i.name.compare(m_indexName, Qt::CaseInsensitive) == 0)) {
                index = &i;
                break;
            }
        }
        if (!index && !m_indexName.isEmpty()) {
            // The primary key under the name the programs give it.
            const TableDef* def = m_storage == Storage::Data ? Catalogue::Tabelle(m_tableName) : nullptr;
            // A name that matches no other index may still be the catalogue's name for the primary
            // key. Only stored tables are looked up there, so for other storages an unknown name
            // always throws.
            const IndexDef* primary = def ? def->primaryIndex() : nullptr;
            if (!primary || primary->name.compare(m_indexName, Qt::CaseInsensitive) != 0)
                throw Error(QStringLiteral("Der Index '%1' der Tabelle %2 existiert nicht.").arg(m_indexName, m_tableName));
            for (const IndexDef& i : m_indexes)
                if (i.primary)
                    index = &i;
        }
        if (index)
            for (const QString& f : index->fields)
                m_order << OrderPart{columnIndex(f), index->descending, index->caseInsensitive};
    }
    // Set when there is no order part, or when the primary index has a single AutoInc or Integer
    // column. A list of field names leaves index null, so naming that same column there does not
    // set it. insertRow reads the flag.
    m_orderIsRowid = m_order.isEmpty()
        || (index && index->primary && m_order.size() == 1
            && (m_columns[m_order.first().column].type == FieldType::AutoInc
                || m_columns[m_order.first().column].type == FieldType::Integer));
    m_orderFields.clear();
    for (const OrderPart& p : m_order)
        m_orderFields << m_columns[p.column].name;
}

QString Table::orderSql(bool sortRows) const
{
    QStringList parts;
    for (const OrderPart& p : m_order) {
        // "+column" is no column reference to the planner: the rows are sorted, not read along the index.
        QString s = (sortRows ? QStringLiteral("+") : QString()) + quoteIdentifier(m_columns[p.column].name);
        if (p.caseInsensitive)
            s += QStringLiteral(" COLLATE ") + QLatin1String(kCaseInsensitiveCollation);
        if (p.descending)
            s += QStringLiteral(" DESC");
        parts << s;
    }
    // The row id comes last and makes the order total: rows with equal fields still have one fixed
    // sequence. listPosition breaks ties in the same way, which its binary search needs.
    parts << QStringLiteral("rowid");
    return parts.join(QStringLiteral(", "));
}

// ---------------------------------------------------------------- membership: range, filter, master

void Table::computeWhere()
{
    // The member test contains the old conditions, so it is dropped and prepared again by
    // listPosition on demand.
    m_member = Statement();
    QStringList conditions;
    QVariantList values;
    // Marks the columns whose change can move a row within the list or in and out of it. updateRow
    // reads these marks to decide whether the list must be built again.
    m_keyColumns.assign(size_t(m_columns.size()), false);
    for (const OrderPart& p : m_order)
        m_keyColumns[size_t(p.column)] = true;

    if (m_ranged) {
        const int n = int(std::min(m_rangeStart.size(), m_rangeEnd.size()));
        // Both bounds need the same number of values, at least one and no more than the order has
        // fields, because value i belongs to order part i.
        if (n == 0 || n > m_order.size() || m_rangeStart.size() != m_rangeEnd.size())
            throw Error(QStringLiteral("Der Bereich passt nicht zu den Feldern der Sortierung von %1.").arg(m_tableName));
        QStringList keys;
        QStringList lowMarks;
        QVariantList low;
        QVariantList high;
        bool equal = true;
        for (int i = 0; i < n; ++i) {
            const OrderPart& p = m_order[i];
            QString key = quoteIdentifier(m_columns[p.column].name);
            if (p.caseInsensitive)
                key += QStringLiteral(" COLLATE ") + QLatin1String(kCaseInsensitiveCollation);
            keys << key;
            lowMarks << QStringLiteral("?");
            // Bounds are brought to the column's type first, so that the equality test and the SQL
            // comparison both work on converted values.
            low << convertValue(m_columns[p.column], m_rangeStart[i]);
            high << convertValue(m_columns[p.column], m_rangeEnd[i]);
            equal = equal && low.last() == high.last();
        }
        // Equal bounds become one test per field. IS also matches NULL, whereas a comparison with
        // >= or <= on NULL never holds, so an empty key value can be selected this way.
        if (equal) {
            for (int i = 0; i < n; ++i) {
                conditions << QStringLiteral("(%1) IS ?").arg(keys[i]);
                values << low[i];
            }
        } else {
            // Several fields are compared as one row value, field after field. From (1, 5) to (2,
            // 3) the rows (1, 9) and (2, 1) lie inside and (2, 4) lies outside; separate bounds
            // per field would give another result.
            const QString tuple = n == 1 ? keys.first() : QStringLiteral("(%1)").arg(keys.join(QStringLiteral(", ")));
            const QString marks = n == 1 ? QStringLiteral("?") : QStringLiteral("(%1)").arg(lowMarks.join(QStringLiteral(", ")));
            conditions << QStringLiteral("%1 >= %2 AND %1 <= %2").arg(tuple, marks);
            // The marks of the lower bound stand first in the text, so its values are bound first.
            values << low << high;
        }
    }
    m_prefixTests.clear();
    m_otherParameters.clear();
    if (m_filtered && !m_filter.trimmed().isEmpty()) {
        const TranslatedFilter f = translateFilter(m_filter, m_filterParameters, m_columns, m_filterCaseInsensitive);
        conditions << f.sql;
        values << f.values;
        m_prefixTests = f.prefixTests;
        m_otherParameters = f.otherParameters;
        // A filter may look at any column, so a change to any of them can decide whether the row
        // belongs to the list.
        std::fill(m_keyColumns.begin(), m_keyColumns.end(), true);
    }
    if (m_master) {
        for (int i = 0; i < m_detailFields.size(); ++i) {
            const int c = columnIndex(m_detailFields[i]);
            // IS instead of = lets an empty master value match an empty detail field.
            conditions << QStringLiteral("%1 IS ?").arg(quoteIdentifier(m_columns[c].name));
            values << convertValue(m_columns[c], m_masterValues.value(i));
            m_keyColumns[size_t(c)] = true;
        }
    }
    // Conditions and values were added in step: range, filter, master. Statements that use m_where
    // bind m_whereValues in just this order, and any marks of their own must come wholly before or
    // after it.
    m_where = conditions.join(QStringLiteral(" AND "));
    m_whereValues = values;
    // The fields of the prefix tests are read with the list, so that a longer start narrows it in memory.
    QString kept;
    // These fields follow the row id in the result, so result column c holds the kept field c - 1.
    for (const int column : prefixTestColumns(m_prefixTests))
        kept += QStringLiteral(", ") + quoteIdentifier(m_columns[column].name);
    const auto listSql = [this, kept](bool sortRows) {
        return QStringLiteral("SELECT rowid%1 FROM %2%3 ORDER BY %4")
            .arg(kept, m_from, m_where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + m_where, orderSql(sortRows));
    };
    // A filter usually keeps a small part of the table and most filters no index serves: walking the order's
    // index would read every row to test it, where a scan of the table and a sort of what it keeps reads each
    // row once, in storage order (200,000 rows filtered to a few thousand in well under half the time). When
    // the planner seeks an index for the filter instead, it may also read that index in the list's order.
    const bool filtered = m_filtered && !m_filter.trimmed().isEmpty() && !m_ranged;
    // The plan is asked for the form that may use the order's index, and only for a filter without
    // a range. If that form would scan, the list is read with the sorting form instead.
    const bool sortRows = filtered && walksWholeTable(listSql(false));
    m_list = Statement(database(), listSql(sortRows));
}

bool Table::walksWholeTable(const QString& sql) const
{
    // Only the plan is read, the query itself does not run. Column 3 holds the description, such
    // as "SCAN t" or "SEARCH t USING INDEX i"; a scan along an index also begins with SCAN and
    // counts as walking the table.
    Statement plan(database(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    while (plan.step())
        if (std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(plan.handle(), 3))).starts_with("SCAN "))
            return true;
    return false;
}

void Table::buildList()
{
    // Taken before any row is read, so that a change made during the reading shows up as a
    // difference the next time.
    const std::pair<qint64, qint64> before = writes();
    // The exchange clears the request, so it serves one build only. Narrowing starts from the rows
    // in the list; after any write a row outside it might match too, and then the list is read in
    // full.
    if (std::exchange(m_narrow, false) && before == m_listWrites && !m_where.isEmpty()) {
        if (!narrowInMemory()) {
            // narrowList shortens m_rowids but not the kept cells, which then no longer line up
            // with the rows.
            m_kept.valid = false;
            narrowList();
        }
    } else {
        const size_t previous = m_rowids.size();
        m_rowids.clear();
        m_rowids.reserve(previous);
        m_kept = KeptTexts();
        const int keptColumns = sqlite3_column_count(m_list.handle()) - 1;
        m_list.bindAll(m_whereValues);
        try {
            while (m_list.step()) {
                sqlite3_stmt* h = m_list.handle();
                m_rowids.push_back(sqlite3_column_int64(h, 0));
                for (int c = 1; c <= keptColumns; ++c) {
                    if (sqlite3_column_type(h, c) == SQLITE_NULL) {
                        // Length -1 stands for NULL and differs from an empty text, whose length
                        // is 0.
                        m_kept.cells.emplace_back(0, -1);
                        continue;
                    }
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(h, c));
                    // Asked after sqlite3_column_text, so that the count is that of the UTF-8 form
                    // just fetched.
                    const int length = sqlite3_column_bytes(h, c);
                    // Stores an offset and not a pointer, because the buffer may move as it grows.
                    // "Abel" followed by "Bo" gives (0, 4) and (4, 2).
                    m_kept.cells.emplace_back(qint64(m_kept.bytes.size()), length);
                    m_kept.bytes.append(text, size_t(length));
                }
            }
        } catch (...) {
            // Without the reset the broken-off read would keep its hold on the database. Kept
            // texts of a partial list are of no use and go as well.
            m_list.reset();
            m_kept = KeptTexts();
            throw;
        }
        m_list.reset();
        if (keptColumns > 0) {
            m_kept.valid = true;
            // The filter and parameters this list was read with; narrowInMemory compares the new
            // ones against them.
            m_kept.filter = m_filter;
            m_kept.parameters = m_filterParameters;
            m_kept.columns = prefixTestColumns(m_prefixTests);
        }
    }
    m_listWrites = before;
    m_dirty = false;
    // The window counts positions in the old list, so it is void. With m_lastFetched at -1, a
    // first read of row 0 counts as moving forward and the window starts right there.
    m_windowSize = 0;
    m_windowRows = kFirstWindow;
    m_lastFetched = -1;
}

bool Table::narrowInMemory()
{
    // Returns false before touching the list whenever the kept texts cannot decide, and buildList
    // then asks SQLite through narrowList. The cell count must be rows times fields, because
    // insertions and deletions in m_rowids do not update the kept cells.
    const size_t width = m_kept.columns.size();
    if (!m_kept.valid || m_kept.filter != m_filter || width == 0 || m_kept.cells.size() != m_rowids.size() * width)
        return false;
    // The tests whose start changed, with the new start; any other change the list cannot judge.
    struct Test
    {
        size_t cell; // of a row's cells
        FoldedText prefix;
        FoldedText ignored;
    };
    std::vector<Test> tests;
    // Each name once, though both maps usually hold it: a test made twice would test every row twice.
    QStringList names;
    // Names from both maps are needed: a parameter may have been added or dropped since the list
    // was read. "Name" in both maps ends up as one "name".
    for (const QString& name : m_kept.parameters.keys() + m_filterParameters.keys())
        names << name.toLower();
    names.removeDuplicates();
    for (const QString& name : std::as_const(names)) {
        const auto find = [&name](const QVariantMap& map) {
            for (auto it = map.cbegin(); it != map.cend(); ++it)
                if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                    return it.value();
            return QVariant();
        };
        const QVariant now = find(m_filterParameters);
        // The list already satisfies a parameter that has not changed.
        if (find(m_kept.parameters) == now)
            continue;
        // The comparisons of name here and below are exact, so the names in m_otherParameters and
        // in the prefix tests have to be in lower case. A parameter used outside a prefix test, or
        // one that is no string now, needs the full condition.
        if (m_otherParameters.contains(name) || now.typeId() != QMetaType::QString)
            return false;
        for (const TranslatedFilter::PrefixTest& t : m_prefixTests) {
            if (t.parameter != name)
                continue;
            const size_t cell = size_t(std::find(m_kept.columns.begin(), m_kept.columns.end(), t.column) - m_kept.columns.begin());
            tests.push_back({cell, foldedText(now.toString().toStdString()), foldedText(t.ignored.toStdString())});
        }
    }
    std::vector<qint64> rowids;
    std::vector<std::pair<qint64, int>> cells;
    for (size_t row = 0; row < m_rowids.size(); ++row) {
        // The cells lie row after row: with 2 kept fields, those of row 3 start at index 6.
        const auto* first = &m_kept.cells[row * width];
        // A row must pass every changed test, and NULL passes none. Going from the start "Me" to
        // "Mei" keeps "Meier" and drops "Mewes". With no changed test all rows stay.
        const bool keep = std::all_of(tests.begin(), tests.end(), [&](const Test& t) {
            const auto [offset, length] = first[t.cell];
            return length >= 0
                && startsWithIgnoring(reinterpret_cast<const unsigned char*>(m_kept.bytes.data() + offset), length, t.prefix, t.ignored);
        });
        if (!keep)
            continue;
        rowids.push_back(m_rowids[row]);
        cells.insert(cells.end(), first, first + width);
    }
    m_rowids = std::move(rowids);
    // The text buffer is left as it is, since the offsets of the remaining cells still point into
    // it.
    m_kept.cells = std::move(cells);
    // The next narrowing compares against these parameters, because the list now answers to them.
    m_kept.parameters = m_filterParameters;
    return true;
}

// Tests only the rows already listed. For the list {40, 12, 33}, where 40 and 33 still match, the
// query returns the keys 0 and 2 and the new list is {40, 33}.
void Table::narrowList()
{
    // Each kept row names its place in the old list, which is already in the list's order.
    Statement kept(database(), QStringLiteral("SELECT w.key FROM json_each(?) AS w WHERE EXISTS (SELECT 1 FROM %1 "
                                              "WHERE rowid = w.value AND %2) ORDER BY w.key")
                                   .arg(m_from, m_where));
    // The array fills the first mark and the values of m_where follow it.
    kept.bindAll(QVariantList{QString::fromLatin1(rowidArray(m_rowids, 0, m_rowids.size()))} + m_whereValues);
    // Collected apart, because the keys refer to the old list; if a step throws, that list is
    // still whole.
    std::vector<qint64> rowids;
    while (kept.step())
        rowids.push_back(m_rowids[size_t(sqlite3_column_int64(kept.handle(), 0))]);
    m_rowids = std::move(rowids);
}

std::pair<qint64, qint64> Table::writes() const
{
    // data_version changes when another connection commits, but not for this connection's own
    // writes; those are counted by sqlite3_total_changes64. The pair is equal only if neither has
    // moved.
    Statement version(database(), QStringLiteral("PRAGMA %1.data_version").arg(quoteIdentifier(m_schema)));
    version.step();
    return {sqlite3_column_int64(version.handle(), 0), sqlite3_total_changes64(database().handle())};
}

void Table::ensureList()
{
    if (m_dirty)
        buildList();
}

void Table::SetIndexName(const QString& name)
{
    m_indexName = name;
    // computeOrder prefers field names, so they must go for the index name to count. The range
    // goes too: its values belong to the fields of the old order.
    m_indexFieldNames.clear();
    m_ranged = false;
    reselect(Reselect::NewOrder);
}

void Table::SetIndexFieldNames(const QString& fieldNames)
{
    // m_indexName is kept and takes effect again once the field list is empty.
    m_indexFieldNames = fieldNames;
    m_ranged = false;
    reselect(Reselect::NewOrder);
}

void Table::SetRange(const QVariantList& start, const QVariantList& end)
{
    // On an open table the bounds are checked at once by computeWhere, on a closed one when it is
    // opened.
    m_ranged = true;
    m_rangeStart = start;
    m_rangeEnd = end;
    reselect(Reselect::FromStart);
}

void Table::CancelRange()
{
    if (!m_ranged)
        return;
    m_ranged = false;
    reselect(Reselect::KeepRecord);
}

void Table::SetFilter(const QString& expression, const QVariantMap& parameters)
{
    m_filter = expression;
    m_filterParameters = parameters;
    // While filtering is off, the expression is only remembered for SetFiltered.
    if (m_filtered)
        reselect(Reselect::FromStart);
}

void Table::NarrowFilter(const QString& expression, const QVariantMap& parameters)
{
    // The caller must be sure that the new filter keeps only rows the current one keeps, since
    // rows outside the list are not looked at. The list must be up to date and have been read with
    // the filter on.
    m_narrow = Active() && m_filtered && !m_dirty;
    try {
        SetFilter(expression, parameters);
    } catch (...) {
        // An error can come before buildList has used up the request; left set, it would let a
        // later, unrelated rebuild start from the old rows.
        m_narrow = false;
        throw;
    }
    m_narrow = false;
}

void Table::SetFiltered(bool filtered)
{
    if (filtered == m_filtered)
        return;
    m_filtered = filtered;
    reselect(Reselect::FromStart);
}

void Table::SetFilterCaseInsensitive(bool caseInsensitive)
{
    if (caseInsensitive == m_filterCaseInsensitive)
        return;
    m_filterCaseInsensitive = caseInsensitive;
    if (m_filtered)
        reselect(Reselect::FromStart);
}

void Table::SetMasterSource(DataSource* master, const QString& masterFields, const QString& detailFields)
{
    // The old source must stop reporting before the link fields change, or its signals would be
    // judged by the new fields.
    for (const auto& c : m_masterConnections)
        QObject::disconnect(c);
    m_masterConnections.clear();
    m_master = master;
    m_masterFields = masterFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    m_detailFields = detailFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (m_masterFields.size() != m_detailFields.size())
        throw Error(QStringLiteral("Die Felder der Verknüpfung von %1 passen nicht zusammen.").arg(m_tableName));
    if (master) {
        m_masterConnections << QObject::connect(master, &DataSource::dataChanged, [this](Field* field) {
            // No field means the change is not tied to one, such as a move to another record. A
            // change to a field outside the link is ignored.
            if (!field || m_masterFields.contains(field->FieldName(), Qt::CaseInsensitive))
                masterChanged();
        });
        // Opening or closing the master changes its values as well, because masterValues gives
        // empty ones for an inactive data set.
        m_masterConnections << QObject::connect(master, &DataSource::stateChanged, [this] { masterChanged(); });
    }
    m_masterValues = masterValues();
    reselect(Reselect::FromStart);
}

void Table::reselect(Reselect how)
{
    // On a closed table the setting is merely stored; prepareCursor works out order and conditions
    // on opening.
    if (!Active())
        return;
    // Comes before order and conditions change, so that whatever it does to the current record
    // still meets the list and the statements as they were.
    CheckBrowseMode();
    if (how == Reselect::NewOrder)
        computeOrder();
    computeWhere();
    // Tries to stay on the current record for a new order or a lifted range, but not after a
    // changed selection.
    reopenRows(how != Reselect::FromStart);
}

QVariantList Table::masterValues() const
{
    QVariantList values;
    DataSet* ds = m_master ? m_master->dataSet() : nullptr;
    for (const QString& f : m_masterFields)
        values << (ds && ds->Active() ? ds->FieldByName(f).Value() : QVariant());
    return values;
}

void Table::masterChanged()
{
    const QVariantList values = masterValues();
    // Master records with the same link values show the same rows, so moving between them does not
    // read the list again.
    if (values == m_masterValues)
        return;
    m_masterValues = values;
    reselect(Reselect::FromStart);
}

QVariant Table::defaultValue(int column) const
{
    if (m_master) {
        // A new record starts with the master's values in its link fields and so fits the link
        // condition of this list.
        for (int i = 0; i < m_detailFields.size(); ++i)
            if (m_detailFields[i].compare(m_columns[column].name, Qt::CaseInsensitive) == 0)
                return convertValue(m_columns[column], m_masterValues.value(i));
    }
    return m_columns[column].defaultValue;
}

// ---------------------------------------------------------------- rows

int Table::rowCount()
{
    ensureList();
    return int(m_rowids.size());
}

const std::vector<qint64>& Table::RowIds()
{
    ensureList();
    return m_rowids;
}

bool Table::reloadRow(qint64 rowid, Record& into)
{
    // The row is read because it may have changed, so the window's copy is no longer used either.
    m_windowSize = 0;
    sqlite3_stmt* s = m_fetch.handle();
    sqlite3_bind_int64(s, 1, rowid);
    bool found = false;
    try {
        found = m_fetch.step();
    } catch (...) {
        sqlite3_reset(s);
        throw;
    }
    if (found)
        into.load(s, 1, int(m_columns.size()));
    // The row id is set even when the row is gone, and the cells of into are then left as they
    // were; callers must go by the return value.
    into.rowid = rowid;
    sqlite3_reset(s);
    return found;
}

bool Table::fetchFirst(Record& into)
{
    if (!m_dirty)
        return DataSet::fetchFirst(into);
    // With the list still unread, one row is fetched by the same conditions and order. A planner
    // that can follow an index stops after the first match, so a large table shows a record
    // without all its ids being read.
    Statement first(database().handle(),
                    QStringLiteral("SELECT rowid, %1 FROM %2%3 ORDER BY %4 LIMIT 1")
                        .arg(m_columnList, m_from,
                             m_where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + m_where, orderSql(false)));
    first.bindAll(m_whereValues);
    if (!first.step())
        return false;
    into.load(first.handle(), 1, int(m_columns.size()));
    into.rowid = sqlite3_column_int64(first.handle(), 0);
    return true;
}

void Table::fetchRow(int pos, Record& into)
{
    ensureList();
    // pos must lie within the list. A window size of 0 fails this test for any position, which is
    // how writes force the cells to be read again.
    if (pos < m_windowStart || pos >= m_windowStart + m_windowSize)
        loadWindow(pos);
    const size_t columns = size_t(m_columns.size());
    // With 10 columns and a window starting at 128, row 130 begins at cell 20.
    const auto first = m_windowCells.begin() + std::ptrdiff_t(size_t(pos - m_windowStart) * columns);
    into.cells.assign(first, first + std::ptrdiff_t(columns));
    // The record shares the window's buffer instead of copying its texts, and its cells refer to
    // that buffer. loadWindow therefore starts a new one.
    into.bytes = m_windowBytes;
    into.rowid = m_rowids[size_t(pos)];
    m_lastFetched = pos;
}

void Table::loadWindow(int pos)
{
    // Read ahead in the direction of travel, more the longer it goes on; around the row when jumping.
    const bool onward = pos == m_lastFetched + 1 || pos == m_lastFetched - 1;
    // The size doubles up to kWindow, but only when a loaded window has been run through; after a
    // write has emptied the window it stays the same.
    if (onward && m_windowSize > 0)
        m_windowRows = std::min(kWindow, m_windowRows * 2);
    // With 64 rows, a jump to 500 loads 468 to 531, moving forward 500 to 563, and moving back 437
    // to 500.
    int start = pos - m_windowRows / 2;
    if (pos == m_lastFetched + 1)
        start = pos;
    else if (pos == m_lastFetched - 1)
        start = pos - m_windowRows + 1;
    // Cut to the list at both ends: moving back to row 10 with 64 rows gives -53, so the window
    // becomes 0 to 63 and still holds row 10.
    start = std::max(0, start);
    const int end = std::min(int(m_rowids.size()), start + m_windowRows);
    const int columns = int(m_columns.size());

    sqlite3_stmt* s = m_windowFetch.handle();
    const std::string list = rowidArray(m_rowids, size_t(start), size_t(end));
    sqlite3_bind_text(s, 1, list.data(), int(list.size()), SQLITE_TRANSIENT);
    // A row deleted by another program since the list was read shows empty until the next refresh.
    m_windowCells.assign(size_t(end - start) * size_t(columns), Record::Cell());
    const qsizetype previousBytes = m_windowBytes.size();
    m_windowBytes = QByteArray(); // the current record may still share the old buffer
    m_windowBytes.reserve(previousBytes);
    try {
        while (m_windowFetch.step()) {
            // The key is the place within this window, so each row lands in its own cells whatever
            // order the results come in.
            const int n = sqlite3_column_int(s, 0);
            Record::loadCells(s, 1, columns, m_windowCells.data() + size_t(n) * size_t(columns), m_windowBytes);
        }
    } catch (...) {
        sqlite3_reset(s);
        // Some cells may already be overwritten, so the window counts as empty after an error.
        // Start and size are set only after a full read.
        m_windowSize = 0;
        throw;
    }
    sqlite3_reset(s);
    m_windowStart = start;
    m_windowSize = end - start;
}

int Table::positionOf(qint64 rowid)
{
    ensureList();
    // The last row is tried first, which spares the linear search after a row was appended.
    if (!m_rowids.empty() && m_rowids.back() == rowid)
        return int(m_rowids.size()) - 1;
    const auto it = std::find(m_rowids.begin(), m_rowids.end(), rowid);
    return it == m_rowids.end() ? -1 : int(it - m_rowids.begin());
}

void Table::refreshCursor()
{
    // Builds the list even when it is not dirty, because changes by other programs do not set
    // m_dirty.
    buildList();
}

qint64 Table::insertRow(const std::vector<QVariant>& values)
{
    // Values come in the order of m_columns, as the INSERT names them; parameters count from 1.
    for (size_t i = 0; i < values.size(); ++i)
        m_insert.bind(int(i) + 1, values[i]);
    try {
        m_insert.step();
    } catch (...) {
        m_insert.reset();
        throw;
    }
    m_insert.reset();
    m_windowSize = 0;
    // Read before any other insert can run on this connection and replace it.
    const qint64 rowid = sqlite3_last_insert_rowid(database().handle());
    // The list stays valid: the new row goes in at its place (a large table is not read again).
    if (m_dirty)
        return rowid;
    if (m_orderIsRowid && m_where.isEmpty() && (m_rowids.empty() || rowid > m_rowids.back())) {
        m_rowids.push_back(rowid);
    } else {
        // Gives -1 when the row does not fit the conditions, or when the list turned out stale and
        // was marked dirty; in both cases nothing is inserted.
        const int pos = listPosition(rowid);
        if (pos >= 0)
            m_rowids.insert(m_rowids.begin() + pos, rowid);
    }
    return rowid;
}

int Table::listPosition(qint64 rowid)
{
    // Membership comes first: a row outside range, filter or master link has no place in the list.
    if (!m_where.isEmpty()) {
        if (!m_member.handle())
            m_member = Statement(database(), QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ? AND (%2)").arg(m_from, m_where));
        m_member.bindAll(QVariantList{rowid} + m_whereValues);
        const bool member = m_member.step();
        m_member.reset();
        if (!member)
            return -1;
    }
    if (!m_compare.handle()) {
        // Below 0 when row a comes before row b in the list's order (orderSql): per part, an empty value
        // before every other, in the part's collation and direction; then the row id.
        QStringList parts;
        for (const OrderPart& p : m_order) {
            const QString column = quoteIdentifier(m_columns[p.column].name);
            const QString a = QStringLiteral("a.") + column;
            const QString b = QStringLiteral("b.") + column;
            const QString collated = p.caseInsensitive ? a + QStringLiteral(" COLLATE ") + QLatin1String(kCaseInsensitiveCollation) : a;
            // An explicit COLLATE on one side governs the whole comparison, so it stands on a
            // alone. NULL against "x" gives -1, "b" against "a" gives 1, and equal values give 0.
            const QString ascending = QStringLiteral("CASE WHEN %1 IS %3 THEN 0 WHEN %2 IS NULL THEN -1 WHEN %3 IS NULL THEN 1 "
                                                     "WHEN %1 < %3 THEN -1 ELSE 1 END")
                                          .arg(collated, a, b);
            // A 0 becomes NULL, so COALESCE moves on to the next part. The minus sign turns the
            // result round for a descending part, NULL placement included, as ORDER BY does.
            parts << QStringLiteral("NULLIF(%1%2, 0)").arg(p.descending ? QStringLiteral("-") : QString(), ascending);
        }
        // This part is never NULL and so ends the chain: row ids 7 and 9 give 0 - 1 = -1.
        parts << QStringLiteral("(a.rowid > b.rowid) - (a.rowid < b.rowid)");
        m_compare = Statement(database(), QStringLiteral("SELECT COALESCE(%1) FROM %2 AS a, %2 AS b WHERE a.rowid = ? AND b.rowid = ?")
                                     .arg(parts.join(QStringLiteral(", ")), m_from));
    }
    // Finds the first row that comes after the new one. If it sorts between the second and third
    // of three rows, the bounds go from (0, 3) to (2, 3) to (2, 2), and the result is 2.
    int low = 0;
    int high = int(m_rowids.size());
    while (low < high) {
        const int mid = low + (high - low) / 2;
        m_compare.bindAll({rowid, m_rowids[size_t(mid)]});
        if (!m_compare.step()) {
            // A row of the list was deleted elsewhere: the list is read again when next needed.
            m_compare.reset();
            m_dirty = true;
            return -1;
        }
        const int c = sqlite3_column_int(m_compare.handle(), 0);
        m_compare.reset();
        if (c < 0)
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

void Table::updateRow(qint64 rowid, const std::vector<QVariant>& values, const std::vector<bool>& changed)
{
    // One character per column serves as the key of a statement: changes to columns 0 and 2 of 4
    // give "1010". Each pattern is prepared once per opening. At least one flag must be set, since
    // SQL has no empty SET list.
    QByteArray key(int(changed.size()), '0');
    QStringList sets;
    for (size_t i = 0; i < changed.size(); ++i) {
        if (changed[i]) {
            key[int(i)] = '1';
            sets << quoteIdentifier(m_columns[int(i)].name) + QStringLiteral(" = ?");
        }
    }
    auto it = m_updates.find(key);
    if (it == m_updates.end())
        it = m_updates
                 .emplace(key, Statement(database(), QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                                                  .arg(m_from, sets.join(QStringLiteral(", ")))))
                 .first;
    Statement& update = it->second;
    // Counts only the changed columns, in the same order as the SET list was built; the row id
    // takes the mark after them.
    int n = 0;
    bool keyChanged = false;
    for (size_t i = 0; i < changed.size(); ++i) {
        if (changed[i]) {
            update.bind(++n, values[i]);
            keyChanged = keyChanged || m_keyColumns[i];
        }
    }
    update.bind(++n, rowid);
    update.execute();
    m_windowSize = 0;
    // SQLite counts a matched row even if its values stay the same, so 0 means that the row id no
    // longer exists.
    if (sqlite3_changes(database().handle()) == 0)
        throw Error(QStringLiteral("Der Datensatz wurde inzwischen von einem anderen Benutzer gelöscht."));
    // The row may have to move or leave the list. It is not moved here; the list is read again
    // when next needed.
    if (keyChanged)
        m_dirty = true;
}

void Table::lockRow(qint64 rowid)
{
    // m_locks is set only for an open table of Storage::Data; for other storages there is nothing
    // to lock.
    if (m_locks)
        m_locks->lockRow(rowid);
}

void Table::unlockRow(qint64 rowid)
{
    if (m_locks)
        database().releaseRow(*m_locks, rowid);
}

void Table::deleteRow(qint64 rowid)
{
    // Taken outside the try block: if locking throws, there is no lock to give back and nothing
    // has been deleted.
    lockRow(rowid);
    sqlite3_bind_int64(m_delete.handle(), 1, rowid);
    try {
        m_delete.execute();
    } catch (...) {
        unlockRow(rowid);
        throw;
    }
    unlockRow(rowid);
    m_windowSize = 0;
    // Removing one row leaves the order of the others intact, so the list need not be read again.
    // The row may be absent from it.
    const auto it = std::find(m_rowids.begin(), m_rowids.end(), rowid);
    if (it != m_rowids.end())
        m_rowids.erase(it);
}

// ---------------------------------------------------------------- searching

int Table::findFirst(const QString& condition, const QVariantList& values)
{
    // The list's own conditions apply too, so a row outside range, filter or master link is never
    // found. Their values are bound first, since they stand first in the text.
    const QString where = m_where.isEmpty() ? condition : QStringLiteral("(%1) AND %2").arg(m_where, condition);
    Statement s(database(), QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY %3 LIMIT 1").arg(m_from, where, orderSql(false)));
    s.bindAll(m_whereValues + values);
    if (!s.step())
        return -1;
    const qint64 rowid = sqlite3_column_int64(s.handle(), 0);
    // Ends the read before positionOf or buildList runs further statements.
    s.reset();
    int pos = positionOf(rowid);
    if (pos < 0) {
        // Added since the list was read (by another statement or program): the row takes its place in the list.
        pos = listPosition(rowid);
        if (pos >= 0) {
            m_rowids.insert(m_rowids.begin() + pos, rowid);
            m_windowSize = 0;
        } else {
            // No place was found although the row matched just now, so the list itself is out of
            // date and is read again. The result can still be -1 if the row has gone meanwhile.
            buildList();
            pos = positionOf(rowid);
        }
    }
    return pos;
}

int Table::locateRow(const QList<int>& columns, const QVariantList& values, LocateOptions options)
{
    QStringList conditions;
    QVariantList bound;
    for (int i = 0; i < columns.size(); ++i) {
        const ColumnDef& c = m_columns[columns[i]];
        const QString name = quoteIdentifier(c.name);
        const QVariant& v = values[i];
        const bool text = c.type == FieldType::String || c.type == FieldType::Memo;
        // A comparison with = never holds for NULL, so an empty value needs its own test and binds
        // nothing.
        if (!v.isValid()) {
            conditions << name + QStringLiteral(" IS NULL");
        } else if (text && options.testFlag(LocateOption::PartialKey)) {
            if (options.testFlag(LocateOption::CaseInsensitive)) {
                // The % added after escaping remains a wildcard, so any ending matches.
                conditions << name + QStringLiteral(" LIKE ? ESCAPE '\\'");
                bound << escapeLike(v.toString()) + QLatin1Char('%');
            } else {
                // LIKE ignores the case of ASCII letters by default, so a case-sensitive start is
                // compared by substr: "Mei" asks whether the first 3 characters equal "Mei".
                conditions << QStringLiteral("substr(%1, 1, ?) = ?").arg(name);
                bound << v.toString().size() << v;
            }
        } else if (text && options.testFlag(LocateOption::CaseInsensitive)) {
            conditions << name + QStringLiteral(" = ? COLLATE ") + QLatin1String(kCaseInsensitiveCollation);
            bound << v;
        } else {
            // Numbers, dates and other fields that are not text are compared whole; the options
            // have no effect on them.
            conditions << name + QStringLiteral(" = ?");
            bound << v;
        }
    }
    return findFirst(conditions.join(QStringLiteral(" AND ")), bound);
}

bool Table::FindKey(const QVariantList& values)
{
    checkActive();
    // A key may cover just the leading fields of the order. An empty order is refused here as
    // well, so that first() below has an element.
    if (values.isEmpty() || values.size() > m_order.size())
        throw Error(QStringLiteral("Der Schlüssel passt nicht zur Sortierung von %1.").arg(m_tableName));
    // computeOrder gives all parts of an order the same setting, so the first one speaks for the
    // whole key.
    const bool caseInsensitive = m_order.first().caseInsensitive;
    return Locate(m_orderFields.mid(0, values.size()).join(QLatin1Char(';')), values.size() == 1 ? values.first() : QVariant(values),
                  caseInsensitive ? LocateOptions(LocateOption::CaseInsensitive) : LocateOptions());
}

// ---------------------------------------------------------------- structure

bool Table::Exists() const
{
    return !database().SchemaOf(m_tableName, m_storage).isEmpty();
}

void Table::CreateTable(const TableDef& def)
{
    checkInactive();
    Database& db = database();
    // A savepoint also works inside a transaction that is already open, so the table and its
    // indexes come into being together or not at all.
    db.ExecuteDirect(QStringLiteral("SAVEPOINT tabelle_anlegen"));
    try {
        db.ExecuteDirect(createTableSql(def, m_tableName, schema()));
        for (const IndexDef& i : def.indexes)
            if (!i.primary)
                db.ExecuteDirect(createIndexSql(i, m_tableName, schema()));
    } catch (...) {
        // ROLLBACK TO undoes the changes but leaves the savepoint open; the RELEASE removes it.
        db.ExecuteDirect(QStringLiteral("ROLLBACK TO tabelle_anlegen; RELEASE tabelle_anlegen"));
        throw;
    }
    db.ExecuteDirect(QStringLiteral("RELEASE tabelle_anlegen"));
}

void Table::EmptyTable()
{
    // Looked up afresh, because m_schema is empty while the table is closed.
    const QString schemaName = database().SchemaOf(m_tableName, m_storage);
    if (schemaName.isEmpty())
        throw Error(QStringLiteral("Die Tabelle %1 existiert nicht.").arg(m_tableName));
    // A pending edit would refer to a row that is about to go, so it is dropped first.
    if (Active())
        Cancel();
    database().ExecuteDirect(QStringLiteral("DELETE FROM %1.%2").arg(quoteIdentifier(schemaName), quoteIdentifier(m_tableName)));
    // No earlier record is left to return to.
    if (Active())
        reopenRows(false);
}

void Table::DeleteTable()
{
    // An open table holds statements and a use lock on what is about to be dropped. DROP TABLE
    // removes its indexes with it.
    checkInactive();
    const QString schemaName = database().SchemaOf(m_tableName, m_storage);
    if (schemaName.isEmpty())
        throw Error(QStringLiteral("Die Tabelle %1 existiert nicht.").arg(m_tableName));
    database().ExecuteDirect(QStringLiteral("DROP TABLE %1.%2").arg(quoteIdentifier(schemaName), quoteIdentifier(m_tableName)));
}

} // namespace db
