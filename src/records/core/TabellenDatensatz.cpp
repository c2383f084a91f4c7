/*
 * Passes each read and write straight to the data set's current row by field name, keeping no
 * copy.
 */
#include "records/core/TabellenDatensatz.h"

#include "platform/db/DataSet.h"

QVariant TabellenDatensatz::wert(const QString& feld) const
{
    return m_datenmenge.FieldByName(feld).Value();
}

void TabellenDatensatz::setzen(const QString& feld, const QVariant& wert)
{
    m_datenmenge.FieldByName(feld).SetValue(wert);
}
