#pragma once

#include "platform/db/DataSet.h"

#include <QObject>

namespace db {

// Links data-aware editors, grid models and detail data sets to one data set and reports its changes.
class DataSource : public QObject
{
    Q_OBJECT

public:
    explicit DataSource(QObject* parent = nullptr);
    explicit DataSource(DataSet* dataSet, QObject* parent = nullptr);
    ~DataSource() override;

    void SetDataSet(DataSet* dataSet);
    DataSet* dataSet() const { return m_dataSet; }
    // Inactive when no data set is linked.
    DataSetState State() const;
    // Whether typing into a linked editor puts a browsed data set into edit state; off at creation.
    bool AutoEdit() const { return m_autoEdit; }
    void SetAutoEdit(bool autoEdit);

signals:
    void stateChanged();
    // field is null when another record became current or the whole data set changed.
    void dataChanged(db::Field* field);
    // Before a post: editors write the text they still hold into their fields.
    void updateData();
    void autoEditChanged();

private:
    friend class DataSet;
    DataSet* m_dataSet = nullptr;
    bool m_autoEdit = false;
};

} // namespace db
