/*
 * Translates the codes of sticker kinds and bookings into display texts, and colour names into
 * particulate kinds. Codes without a text of their own are shown unchanged, while an unknown
 * colour yields nothing, which the caller has to check for.
 */
#include "records/core/PlakettenArten.h"

#include <QHash>

#include <cstdlib>

QString TypAnzeigeText(const QString& typ)
{
    static const QHash<QString, QString> texte{
        {PlakettenTyp::Pruefplakette, QStringLiteral("Prüfplaketten")},
        {PlakettenTyp::NachweisSiegel, QStringLiteral("Nachweissiegel")},
        {PlakettenTyp::KfzSiegel, QStringLiteral("Kfz-Klebesiegel")},
        {PlakettenTyp::FeinstaubRot, QStringLiteral("Feinst. rot")},
        {PlakettenTyp::FeinstaubGelb, QStringLiteral("Feinst. gelb")},
        {PlakettenTyp::FeinstaubGruen, QStringLiteral("Feinst. grün")},
    };
    return texte.value(typ, typ);
}

QString ArtAnzeigeText(const QString& art)
{
    if (art == PlakettenArt::Zugang)
        return QStringLiteral("Zugang");
    if (art == PlakettenArt::Sonderabgang)
        return QStringLiteral("Abgang");
    return art;
}

QString SiegeljahrText(int jahr)
{
    // The match is exact: only ErstesSiegeljahr gets the double label, and an earlier year is
    // shown as a plain number.
    return jahr == ErstesSiegeljahr ? QStringLiteral("2010/ohne") : QString::number(jahr);
}

QString StueckText(std::optional<int> anzahl)
{
    // Drops the sign, so -5 reads "5"; 0 reads "0", and only a missing count gives an empty text.
    return anzahl ? QString::number(std::abs(*anzahl)) : QString();
}

QString JahrTextLiefern(const QString& typ, std::optional<int> jahr)
{
    if (!jahr)
        return {};
    return typ == PlakettenTyp::NachweisSiegel ? SiegeljahrText(*jahr) : QString::number(*jahr);
}

std::optional<QString> FeinstaubTypZurFarbe(const QString& farbe)
{
    // The names must match in lower case; "Grün" finds no kind.
    if (farbe == QStringLiteral("grün"))
        return PlakettenTyp::FeinstaubGruen;
    if (farbe == QStringLiteral("gelb"))
        return PlakettenTyp::FeinstaubGelb;
    if (farbe == QStringLiteral("rot"))
        return PlakettenTyp::FeinstaubRot;
    return std::nullopt;
}
