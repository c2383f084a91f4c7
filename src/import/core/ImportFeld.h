#pragma once

#include <QString>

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

} // namespace im
