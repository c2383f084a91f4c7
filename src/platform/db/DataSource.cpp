#include "platform/db/DataSource.h"

namespace db {

DataSource::DataSource(QObject* parent) : QObject(parent)
{
}

DataSource::DataSource(DataSet* dataSet, QObject* parent) : QObject(parent)
{
    SetDataSet(dataSet);
}

DataSource::~DataSource()
{
    SetDataSet(nullptr);
}

void DataSource::SetDataSet(DataSet* dataSet)
{
    if (dataSet == m_dataSet)
        return;
    if (m_dataSet)
        m_dataSet->m_sources.removeOne(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->m_sources.append(this);
    emit stateChanged();
    emit dataChanged(nullptr);
}

void DataSource::SetAutoEdit(bool autoEdit)
{
    if (autoEdit == m_autoEdit)
        return;
    m_autoEdit = autoEdit;
    emit autoEditChanged();
}

DataSetState DataSource::State() const
{
    return m_dataSet ? m_dataSet->State() : DataSetState::Inactive;
}

} // namespace db
