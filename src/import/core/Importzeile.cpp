/*
 * Keeps empty columns out of the hash: a null or empty string removes an earlier value, while 0
 * stays stored.
 */
#include "import/core/Importzeile.h"

namespace im {

void Importzeile::setzen(const QString& feld, const QVariant& wert)
{
    const bool leer = wert.isNull() || (wert.typeId() == QMetaType::QString && wert.toString().isEmpty());
    if (leer)
        m_werte.remove(feld);
    else
        m_werte.insert(feld, wert);
}

} // namespace im
