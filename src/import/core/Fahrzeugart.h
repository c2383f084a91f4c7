#pragma once

#include <QStringView>

namespace im {

// The vehicle-type texts stored in FahrzeugArt.
namespace Fahrzeugart {
inline constexpr QStringView OttoOhneKat = u"Otto ohne Kat/mit U-Kat";
inline constexpr QStringView OttoGKat = u"Otto mit G-Kat";
inline constexpr QStringView OttoGKatOBD = u"Otto mit G-Kat und OBD";
inline constexpr QStringView DieselBis35 = u"Diesel bis 3,5 t. zul.ges.Gew.";
inline constexpr QStringView DieselUeber35 = u"Diesel über 3,5 t. zul.ges.Gew.";
inline constexpr QStringView DieselBis35OBD = u"Diesel bis 3,5 t. zul.ges.Gew. mit OBD";
inline constexpr QStringView DieselUeber35OBD = u"Diesel über 3,5 t. zul.ges.Gew. mit OBD";
inline constexpr QStringView KraftradOhneKat = u"Kraftrad ohne Kat/mit U-Kat";
inline constexpr QStringView KraftradGKat = u"Kraftrad mit G-Kat";
// A diesel result that did not say its weight class: the user chooses it.
inline constexpr QStringView DieselGewichtWaehlen = u"Diesel (bitte zul. ges. Gew. wählen)";
inline constexpr QStringView DieselOBDGewichtWaehlen = u"Diesel OBD (bitte zul. ges. Gew. wählen)";
} // namespace Fahrzeugart

// Type code 1, 2, 4, 8, 16, 32 or 64 of a vehicle-type text (exact comparison); 0 for
// any other text, the two that ask for the weight class included. SchwererDiesel, when
// given, tells whether the text is one of the two diesel types over 3.5 t.
int FahrzeugartCode(QStringView text, bool* SchwererDiesel = nullptr);

} // namespace im
