#pragma once

#include <QString>

#include <optional>

// Codes of the stock journal: kinds of item (`Typ`) and kinds of movement (`Art`).
namespace PlakettenTyp {
inline const QString Pruefplakette = QStringLiteral("PL");
inline const QString NachweisSiegel = QStringLiteral("NS");
inline const QString KfzSiegel = QStringLiteral("RS");
inline const QString FeinstaubRot = QStringLiteral("F2");
inline const QString FeinstaubGelb = QStringLiteral("F3");
inline const QString FeinstaubGruen = QStringLiteral("F4");
}

namespace PlakettenArt {
inline const QString Zugang = QStringLiteral("ZU");
inline const QString Sonderabgang = QStringLiteral("SA");
inline const QString Pruefung = QStringLiteral("AU");
inline const QString Feinstaub = QStringLiteral("FS");
}

// Seal years start at 2010; that year is shown as "2010/ohne".
inline constexpr int ErstesSiegeljahr = 2010;

// Text of the movement list's "Typ" column; an unknown code is shown as it is.
QString TypAnzeigeText(const QString& typ);
// Text of the movement list's "Art" column; an unknown code is shown as it is.
QString ArtAnzeigeText(const QString& art);
// Label of a seal year: "2010/ohne" for 2010, the year itself otherwise.
QString SiegeljahrText(int jahr);
// Text of the list column "Stück": the count without its sign (special issues are stored negative).
QString StueckText(std::optional<int> anzahl);
// Text of the list column "Jahreszahl"; empty without a year.
QString JahrTextLiefern(const QString& typ, std::optional<int> jahr);

// Colour of the particulate-sticker dialogs ("grün", "gelb", "rot") to its `Typ`.
std::optional<QString> FeinstaubTypZurFarbe(const QString& farbe);
