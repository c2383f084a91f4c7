#pragma once

#include "platform/report/Pipeline.h"

namespace db {
class DataSet;
}

namespace report {

// A pipeline over a table or query of the database: its fields are the data set's, its records the
// data set's rows in their order. A detail query linked to its master (db::Query::SetMasterSource)
// is read anew whenever the master moves, so a subreport over it prints the current master's rows.
// Database errors reach the report as ReportError.
class DataSetPipeline : public Pipeline
{
public:
    DataSetPipeline(QString name, db::DataSet& dataSet);

    // A closed data set is opened to learn its fields.
    QStringList fieldNames() const override;
    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString& field) const override;

private:
    db::DataSet& m_dataSet;
};

} // namespace report
