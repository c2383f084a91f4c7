/*
 * Runs an SQL text with named parameters and holds its result rows in memory for the DataSet base.
 * Opening prepares the statement, binds values from the master's current row or from the query's
 * own parameters, reads all rows and only then settles the column definitions. The statement stays
 * prepared while the query is open, so a refresh can bind and read again without preparing. The
 * master values of the last reading are remembered, so that a signal which changes none of them
 * causes no new reading.
 */
#include "platform/db/Query.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"

#include <QHash>
#include <QScopeGuard>
#include <QVarLengthArray>

#include <type_traits>
#include <vector>

#include <sqlite3.h>

namespace db {

Query::Query(Database& db, const QString& sql) : DataSet(db), m_sql(sql)
{
}

// The connected lambdas capture this and have no receiver object, so Qt would keep calling them
// after the query is gone. They must be cut here.
Query::~Query()
{
    Close();
    for (const auto& c : m_masterConnections)
        QObject::disconnect(c);
}

// Parameter values survive the change of text and serve the new one where names match.
void Query::SetSQL(const QString& sql)
{
    Close();
    m_sql = sql;
}

namespace {

// A name in lower case: in the buffer when it is ASCII (parameter names are), else in `other`.
template <typename Char>
QStringView lowerName(const Char* name, qsizetype length, QVarLengthArray<char16_t, 64>& buffer, QString& other)
{
    // The returned view points into buffer or other, so the caller must keep both alive as long as
    // it uses the view.
    buffer.resize(length);
    for (qsizetype i = 0; i < length; ++i) {
        // Made unsigned because a plain char may be signed: a UTF-8 byte above 127 would then be
        // negative and pass for ASCII.
        const auto c = static_cast<std::make_unsigned_t<Char>>(name[i]);
        if (c >= 0x80) {
            if constexpr (sizeof(Char) == 1)
                other = QString::fromUtf8(reinterpret_cast<const char*>(name), length).toLower();
            else
                other = QStringView(name, length).toString().toLower();
            return other;
        }
        buffer[i] = c >= 'A' && c <= 'Z' ? char16_t(c + 32) : char16_t(c);
    }
    return QStringView(buffer.constData(), length);
}

} // namespace

// An unknown name is added rather than refused, so a misspelt one shows up only when
// bindParameters finds the real parameter without a value. Names differing only in case share one
// entry, which keeps the spelling first used.
Param& Query::ParamByName(const QString& name)
{
    QVarLengthArray<char16_t, 64> buffer;
    QString other;
    const QStringView key = lowerName(name.utf16(), name.size(), buffer, other);
    auto it = m_params.find(key);
    if (it == m_params.end())
        it = m_params.emplace(key.toString(), Param(name)).first;
    return it->second;
}

void Query::prepare()
{
    m_statement = Statement(database(), m_sql);
}

void Query::bindParameters()
{
    DataSet* master = m_master ? m_master->dataSet() : nullptr;
    for (int i = 1; i <= m_statement.parameterCount(); ++i) {
        const char* bytes = sqlite3_bind_parameter_name(m_statement.handle(), i);
        // SQLite reports the name with its leading sign, and null for a plain "?".
        if (!bytes || !bytes[1])
            throw Error(QStringLiteral("Die Abfrage darf nur benannte Parameter (:Name) verwenden."));
        if (master) {
            if (Field* f = master->FindField(QString::fromUtf8(bytes + 1))) {
                // A field of the master wins over a value set on the query itself. While the
                // master is closed the parameter is NULL, so a condition like "Nr = :Nr" holds for
                // no row.
                m_statement.bind(i, master->Active() ? f->Value() : QVariant());
                continue;
            }
        }
        QVarLengthArray<char16_t, 64> buffer;
        QString other;
        const auto it = m_params.find(lowerName(bytes + 1, qsizetype(qstrlen(bytes + 1)), buffer, other));
        if (it == m_params.end() || !it->second.IsBound())
            throw Error(QStringLiteral("Der Parameter '%1' der Abfrage hat keinen Wert.").arg(QString::fromUtf8(bytes + 1)));
        m_statement.bind(i, it->second.Value());
    }
}

void Query::readRows()
{
    m_rows.clear();
    try {
        while (m_statement.step()) {
            Record r;
            // Counted after the step: a statement compiled before a change of the schema is compiled again by it.
            r.load(m_statement.handle(), 0, m_statement.columnCount());
            // The row's index, counted from 0, serves as its rowid; positionOf relies on this.
            r.rowid = qint64(m_rows.size());
            m_rows.push_back(std::move(r));
        }
    } catch (...) {
        // A statement left in mid-run would hold its read lock, and SQLite refuses to bind to it
        // again.
        m_statement.reset();
        throw;
    }
    m_statement.reset();
}

QList<ColumnDef> Query::openCursor()
{
    prepare();
    // Releases the statement if anything throws before the rows are complete. After dismiss it
    // stays for refreshCursor and masterValues.
    auto freigeben = qScopeGuard([this] { m_statement = Statement(); });
    // Tested before the first step, so an INSERT or UPDATE opened by mistake is not carried out.
    if (m_statement.columnCount() == 0)
        throw Error(QStringLiteral("Die Abfrage liefert keine Ergebnismenge."));
    bindParameters();
    readRows();
    freigeben.dismiss();
    m_masterValues = masterValues();
    // Must follow readRows: the first step may compile the statement again, and only then do its
    // names and types match the current schema.
    if (knownColumns())
        return m_columns;
    m_columns.clear();
    bool allDeclared = true;
    for (int c = 0; c < m_statement.columnCount(); ++c) {
        ColumnDef def;
        def.name = m_statement.columnName(c);
        const QByteArrayView declared(sqlite3_column_decltype(m_statement.handle(), c));
        if (!declared.isEmpty()) {
            def.type = fieldTypeFromSql(declared, &def.size);
        } else {
            // An expression: the type of its first value.
            allDeclared = false;
            // Stays String when there are no rows or the column holds only NULL. A COUNT(*) has no
            // declared type, but its first value is an integer, which gives LargeInt.
            def.type = FieldType::String;
            for (const Record& r : m_rows) {
                const int storage = r.cells[size_t(c)].type;
                if (storage == SQLITE_NULL)
                    continue;
                def.type = storage == SQLITE_INTEGER ? FieldType::LargeInt
                    : storage == SQLITE_FLOAT        ? FieldType::Float
                    : storage == SQLITE_BLOB         ? FieldType::Blob
                                                     : FieldType::String;
                break;
            }
        }
        m_columns << def;
    }
    // Types taken from values can differ with the next rows, so only fully declared columns are
    // kept.
    if (allDeclared)
        keepColumns();
    return m_columns;
}

namespace {

// The columns of statements opened before: their names and declared types as SQLite reported them, and the
// definitions made of these. Reading them anew costs more than the rows of a small query.
struct KnownColumns
{
    std::vector<QByteArray> names;
    std::vector<QByteArray> declared;
    QList<ColumnDef> definitions;
};

// By prepared statement; an entry counts only while the statement still reports the same columns (it may
// have been compiled again after a change of the schema, or be another statement at the same address).
thread_local QHash<sqlite3_stmt*, KnownColumns> knownColumnsOf;

} // namespace

// Fills m_columns only when it returns true. A column without a declared type never matches.
bool Query::knownColumns()
{
    sqlite3_stmt* h = m_statement.handle();
    const auto it = knownColumnsOf.constFind(h);
    if (it == knownColumnsOf.cend() || it->names.size() != size_t(sqlite3_column_count(h)))
        return false;
    for (int c = 0; c < sqlite3_column_count(h); ++c) {
        const char* declared = sqlite3_column_decltype(h, c);
        if (it->names[size_t(c)] != sqlite3_column_name(h, c) || !declared || it->declared[size_t(c)] != declared)
            return false;
    }
    m_columns = it->definitions;
    return true;
}

void Query::keepColumns()
{
    // Entries of released statements are not removed singly, so the whole map is emptied once it
    // exceeds 500. That costs only working the definitions out again.
    if (knownColumnsOf.size() > 500)
        knownColumnsOf.clear();
    sqlite3_stmt* h = m_statement.handle();
    KnownColumns& kept = knownColumnsOf[h];
    kept = KnownColumns();
    for (int c = 0; c < sqlite3_column_count(h); ++c) {
        kept.names.emplace_back(sqlite3_column_name(h, c));
        kept.declared.emplace_back(sqlite3_column_decltype(h, c));
    }
    kept.definitions = m_columns;
}

void Query::closeCursor()
{
    m_statement = Statement();
    m_rows.clear();
    // clear() alone would keep the memory of a large result.
    m_rows.shrink_to_fit();
}

// With three rows, rowid 2 gives position 2 and rowid 3 gives -1.
int Query::positionOf(qint64 rowid)
{
    return rowid >= 0 && rowid < qint64(m_rows.size()) ? int(rowid) : -1;
}

// Needs the statement left by openCursor; the column definitions are not worked out again.
void Query::refreshCursor()
{
    bindParameters();
    readRows();
    m_masterValues = masterValues();
}

int Query::ExecSQL()
{
    Close();
    prepare();
    const auto freigeben = qScopeGuard([this] { m_statement = Statement(); });
    bindParameters();
    m_statement.execute();
    // Counts the rows changed directly by the statement, without those changed by triggers.
    return sqlite3_changes(database().handle());
}

void Query::SetMasterSource(DataSource* master)
{
    for (const auto& c : m_masterConnections)
        QObject::disconnect(c);
    m_masterConnections.clear();
    m_master = master;
    if (master) {
        m_masterConnections << QObject::connect(master, &DataSource::dataChanged, [this](Field* field) {
            // A signal without a field may concern any of them; a named field matters only if the
            // SQL has a parameter of that name.
            if (!field || hasParameter(field->FieldName()))
                masterChanged();
        });
        m_masterConnections << QObject::connect(master, &DataSource::stateChanged, [this] { masterChanged(); });
    }
    m_masterValues = masterValues();
    // Read again even if the values are equal. Without a master, the parameters must now have
    // values of their own.
    if (Active())
        reopenRows(false);
}

bool Query::hasParameter(const QString& name) const
{
    if (!m_statement.isPrepared())
        return false;
    for (int i = 1; i <= m_statement.parameterCount(); ++i)
        if (m_statement.parameterName(i).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The values stand in parameter order, so two lists can be compared directly. A closed master
// gives an empty list, which makes its closing count as a change.
QVariantList Query::masterValues() const
{
    QVariantList values;
    DataSet* ds = m_master ? m_master->dataSet() : nullptr;
    if (!ds || !ds->Active() || !m_statement.isPrepared())
        return values;
    for (int i = 1; i <= m_statement.parameterCount(); ++i)
        if (Field* f = ds->FindField(m_statement.parameterName(i)))
            values << f->Value();
    return values;
}

void Query::masterChanged()
{
    const QVariantList values = masterValues();
    if (values == m_masterValues)
        return;
    // Stored before the reading, so a further signal with the same values during it returns at
    // once.
    m_masterValues = values;
    if (Active())
        reopenRows(false);
}

} // namespace db
