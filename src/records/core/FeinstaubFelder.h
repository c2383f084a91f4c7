#pragma once

#include <QString>

// Field names of Feinstaub that the rules read and write by name.
namespace FeinstaubFeld {
inline const QString ID = QStringLiteral("ID");
inline const QString FahrzeugKennzeichen = QStringLiteral("FahrzeugKennzeichen");
inline const QString FahrzeugIdentNr = QStringLiteral("FahrzeugIdentNr");
inline const QString Antriebsart = QStringLiteral("Antriebsart");
inline const QString Fahrzeugart = QStringLiteral("Fahrzeugart");
inline const QString Land = QStringLiteral("Land");
inline const QString SchluesselNrZu1 = QStringLiteral("SchluesselNrZu1");
inline const QString FahrzeugErstzulassung = QStringLiteral("FahrzeugErstzulassung");
inline const QString AusgabeDatum = QStringLiteral("AusgabeDatum");
inline const QString Feinstaubplakette = QStringLiteral("Feinstaubplakette");
inline const QString Geloescht = QStringLiteral("Geloescht");
}

// Colour codes of an issue (`Feinstaubplakette`); the journal type of a colour c is "F" followed by c.
namespace Plakettenfarbe {
inline constexpr int NichtErmittelt = -1;
inline constexpr int Keine = 0;
inline constexpr int Rot = 2;
inline constexpr int Gelb = 3;
inline constexpr int Gruen = 4;
}

// Drive types (`Antriebsart`), vehicle kinds (`Fahrzeugart`) and registration (`Land`).
namespace Antrieb {
inline constexpr int Otto = 1;
inline constexpr int DieselOhnePartikelfilter = 2;
inline constexpr int DieselMitPartikelfilter = 3;
inline constexpr int Elektro = 4;
}
namespace FeinstaubFahrzeugart {
inline constexpr int PKW = 1;
inline constexpr int LKW = 2;
}
namespace Zulassung {
inline constexpr int Inland = 0;
inline constexpr int Ausland = 1;
}

// The journal type of a sticker colour ("F2", "F3", "F4").
inline QString FeinstaubTyp(int farbe)
{
    return QStringLiteral("F") + QString::number(farbe);
}
