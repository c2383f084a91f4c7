#pragma once

#include "records/core/Datensatz.h"

#include <QVariantHash>

namespace im {

// The columns of tarveximp that AUPruefung lacks or that only the import writes.
namespace ImportFeld {
inline const QString PruefDatum = QStringLiteral("PruefDatum");
inline const QString PruefZeit = QStringLiteral("PruefZeit");
inline const QString ImportDatum = QStringLiteral("ImportDatum");
inline const QString ImportZeit = QStringLiteral("ImportZeit");
// Checksum of the result file the record was read from: a file found again is not imported twice.
inline const QString XMLPruefsumme = QStringLiteral("XMLPruefsumme");
} // namespace ImportFeld

// The values of one import record by the column names of tarveximp; a column without a value is empty.
class Importzeile : public Datensatz
{
public:
    QVariant wert(const QString& feld) const override { return m_werte.value(feld); }
    void setzen(const QString& feld, const QVariant& wert) override;

private:
    QVariantHash m_werte;
};

} // namespace im
