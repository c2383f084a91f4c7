#include "platform/db/Query.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"

#include <QScopeGuard>

#include <sqlite3.h>

namespace db {

Query::Query(Database& db, const QString& sql) : DataSet(db), m_sql(sql)
{
}

Query::~Query()
{
    Close();
    for (const auto& c : m_masterConnections)
        QObject::disconnect(c);
}

void Query::SetSQL(const QString& sql)
{
    Close();
    m_sql = sql;
}

Param& Query::ParamByName(const QString& name)
{
    const QString key = name.toLower();
    auto it = m_params.find(key);
    if (it == m_params.end())
        it = m_params.emplace(key, Param(name)).first;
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
        const QString name = m_statement.parameterName(i);
        if (name.isEmpty())
            throw Error(QStringLiteral("Die Abfrage darf nur benannte Parameter (:Name) verwenden."));
        if (master) {
            if (Field* f = master->FindField(name)) {
                m_statement.bind(i, master->Active() ? f->Value() : QVariant());
                continue;
            }
        }
        const auto it = m_params.find(name.toLower());
        if (it == m_params.end() || !it->second.IsBound())
            throw Error(QStringLiteral("Der Parameter '%1' der Abfrage hat keinen Wert.").arg(name));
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
            r.rowid = qint64(m_rows.size());
            m_rows.push_back(std::move(r));
        }
    } catch (...) {
        m_statement.reset();
        throw;
    }
    m_statement.reset();
}

QList<ColumnDef> Query::openCursor()
{
    prepare();
    auto freigeben = qScopeGuard([this] { m_statement = Statement(); });
    if (m_statement.columnCount() == 0)
        throw Error(QStringLiteral("Die Abfrage liefert keine Ergebnismenge."));
    bindParameters();
    readRows();
    freigeben.dismiss();
    m_masterValues = masterValues();
    m_columns.clear();
    for (int c = 0; c < m_statement.columnCount(); ++c) {
        ColumnDef def;
        def.name = m_statement.columnName(c);
        const QString declared = m_statement.columnDeclType(c);
        if (!declared.isEmpty()) {
            def.type = fieldTypeFromSql(declared, &def.size);
        } else {
            // An expression: the type of its first value.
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
    return m_columns;
}

void Query::closeCursor()
{
    m_statement = Statement();
    m_rows.clear();
    m_rows.shrink_to_fit();
}

int Query::positionOf(qint64 rowid)
{
    return rowid >= 0 && rowid < qint64(m_rows.size()) ? int(rowid) : -1;
}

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
            if (!field || hasParameter(field->FieldName()))
                masterChanged();
        });
        m_masterConnections << QObject::connect(master, &DataSource::stateChanged, [this] { masterChanged(); });
    }
    m_masterValues = masterValues();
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
    m_masterValues = values;
    if (Active())
        reopenRows(false);
}

} // namespace db
