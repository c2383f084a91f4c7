#pragma once

#include <QString>

namespace im {

// What a diesel result that did not say its weight class gets in FahrzeugArt: the user chooses the type
// (the vehicle types themselves are records/core/Fahrzeugarten.h).
namespace Fahrzeugart {
inline const QString DieselGewichtWaehlen = QStringLiteral("Diesel (bitte zul. ges. Gew. wählen)");
inline const QString DieselOBDGewichtWaehlen = QStringLiteral("Diesel OBD (bitte zul. ges. Gew. wählen)");
} // namespace Fahrzeugart

} // namespace im
