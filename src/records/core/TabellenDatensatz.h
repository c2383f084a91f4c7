#pragma once

#include "records/core/Datensatz.h"

namespace db {
class DataSet;
}

// The current record of a table or query as the record rules see it.
class TabellenDatensatz : public Datensatz
{
public:
    explicit TabellenDatensatz(db::DataSet& datenmenge)
        : m_datenmenge(datenmenge)
    {
    }

    QVariant wert(const QString& feld) const override;
    void setzen(const QString& feld, const QVariant& wert) override;

private:
    db::DataSet& m_datenmenge;
};
