/*
 * Feeds a report from a data set, record by record. Both first and fieldNames open a closed set;
 * next, eof and value do not, so a pass over the records begins with first.
 */
#include "platform/report/DataSetPipeline.h"

#include "platform/db/DataSet.h"
#include "platform/db/Error.h"
#include "platform/report/ReportError.h"

namespace report {

namespace {

// Returns what work returns, void included; a db::Error leaves as a ReportError with the same
// message, other exceptions unchanged.
template <typename Work>
auto guarded(Work work)
{
    try {
        return work();
    } catch (const db::Error& error) {
        throw ReportError(error.message());
    }
}

} // namespace

DataSetPipeline::DataSetPipeline(QString name, db::DataSet& dataSet) : Pipeline(std::move(name)), m_dataSet(dataSet) {}

QStringList DataSetPipeline::fieldNames() const
{
    return guarded([this] {
        if (!m_dataSet.Active())
            m_dataSet.Open();
        QStringList names;
        for (int i = 0; i < m_dataSet.FieldCount(); ++i)
            names << m_dataSet.Fields(i).FieldName();
        return names;
    });
}

void DataSetPipeline::first()
{
    guarded([this] {
        if (!m_dataSet.Active())
            m_dataSet.Open();
        m_dataSet.First();
    });
}

void DataSetPipeline::next()
{
    guarded([this] { m_dataSet.Next(); });
}

// A closed set counts as ended, so a loop over it stops at once.
bool DataSetPipeline::eof() const
{
    return !m_dataSet.Active() || m_dataSet.Eof();
}

// Gives an invalid QVariant both past the end and for an unknown field.
QVariant DataSetPipeline::value(const QString& field) const
{
    if (eof())
        return {};
    const db::Field* f = m_dataSet.FindField(field);
    return f ? f->Value() : QVariant();
}

} // namespace report
