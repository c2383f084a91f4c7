#pragma once

#include <QString>
#include <QStringList>

#include <vector>

struct GemeinsameEinstellungen;

// The texts stored in FahrzeugArt.
namespace FahrzeugartText {
inline const QString OttoOhneKat = QStringLiteral("Otto ohne Kat/mit U-Kat");
inline const QString OttoGKat = QStringLiteral("Otto mit G-Kat");
inline const QString OttoGKatOBD = QStringLiteral("Otto mit G-Kat und OBD");
inline const QString DieselBis35 = QStringLiteral("Diesel bis 3,5 t. zul.ges.Gew.");
inline const QString DieselUeber35 = QStringLiteral("Diesel über 3,5 t. zul.ges.Gew.");
inline const QString DieselBis35OBD = QStringLiteral("Diesel bis 3,5 t. zul.ges.Gew. mit OBD");
inline const QString DieselUeber35OBD = QStringLiteral("Diesel über 3,5 t. zul.ges.Gew. mit OBD");
inline const QString KraftradOhneKat = QStringLiteral("Kraftrad ohne Kat/mit U-Kat");
inline const QString KraftradGKat = QStringLiteral("Kraftrad mit G-Kat");
} // namespace FahrzeugartText

// The nine vehicle types of an inspection record: the text stored in FahrzeugArt, its type code and the
// [Fahrzeugtypen] key of tarvex.Ini that offers it on the record sheet.
struct Fahrzeugart
{
    QString text;
    int code;
    QString schluessel;
};

namespace Fahrzeugtypcode {
inline constexpr int OttoOhneKat = 1;
inline constexpr int OttoGKat = 2;
inline constexpr int OttoOBD = 4;
inline constexpr int Diesel = 8;
inline constexpr int DieselOBD = 16;
inline constexpr int KradOhneKat = 32;
inline constexpr int KradGKat = 64;
inline constexpr int OBD = OttoOBD | DieselOBD;
inline constexpr int NichtPruefbarOBDMoeglich = OttoGKat | Diesel;
inline constexpr int Krad = KradOhneKat | KradGKat;
}

// The texts of an imported diesel result whose weight class the user still has to choose (type code 0).
namespace FahrzeugartOffen {
inline const QString Diesel = QStringLiteral("Diesel (bitte zul. ges. Gew. wählen)");
inline const QString DieselOBD = QStringLiteral("Diesel OBD (bitte zul. ges. Gew. wählen)");
}

// FahrzeugArt is one of the two texts above.
bool IstGewichtOffen(const QString& fahrzeugArt);

// In the order of the record sheet's list.
const std::vector<Fahrzeugart>& Fahrzeugarten();

// 1, 2, 4, 8, 16, 32 or 64; 0 for any other text. Exact comparison.
int FahrzeugartCode(const QString& fahrzeugArt);

// The OBD types are those whose text contains "OBD".
bool IstOBDFahrzeugart(const QString& fahrzeugArt);

// The types offered on the record sheet, in list order, by the loaded [Fahrzeugtypen] flags.
QStringList FahrzeugartenLaden(const GemeinsameEinstellungen& einstellungen);
