/*
 * Holds the rules for seal numbers as functions without state: how a number is displayed, which
 * range may be entered and which rows it expands to. An entry passes HinzufuegenFreigeben first,
 * then NummernbereichAblehnung and NummernbereichNachfragen, before NummernbereichEintraege builds
 * the rows.
 */
#include "records/core/SiegelNummer.h"

#include "frame/core/Einstellungen.h"

// Any text other than "maxzumin", an empty one included, means lowest number first.
NummernReihenfolge NummernReihenfolgeLesen(const QString& text)
{
    return text.compare(QStringLiteral("maxzumin"), Qt::CaseInsensitive) == 0 ? NummernReihenfolge::MaxZuMin
                                                                               : NummernReihenfolge::MinZuMax;
}

QString SiegelNummerAnzeige(const QString& hersteller, qint64 nummer, int laenge)
{
    return hersteller + KfzSiegelNummerFormatieren(nummer, laenge);
}

QString HerstellerKennzeichen(const QString& buchstabe, const QString& ordnungsbuchstaben)
{
    const QString zeichen = buchstabe.trimmed().toUpper();
    const QString ordnung = ordnungsbuchstaben.trimmed().toUpper();
    return ordnung.isEmpty() ? zeichen : zeichen + QLatin1Char('-') + ordnung;
}

bool HinzufuegenFreigeben(std::optional<qint64> von, std::optional<qint64> bis, const QString& buchstabe)
{
    return von && bis && *von > 0 && *bis > 0 && *von <= *bis && !buchstabe.trimmed().isEmpty();
}

std::optional<qint64> BisNachVonVerlassen(std::optional<qint64> von, std::optional<qint64> bis)
{
    if (!bis || *bis == 0)
        return von;
    return bis;
}

// The order of von and bis is not tested here: a reversed range within the limits passes and later
// yields no rows.
std::optional<QString> NummernbereichAblehnung(const Nummernbereich& bereich)
{
    if (bereich.von < KleinsteSiegelNummer || bereich.bis > GroessteSiegelNummer)
        return QStringLiteral("Siegel-Nummern müssen zwischen 1 und 2147483647 liegen.");
    if (bereich.anzahl() > HoechstensNummern)
        return QStringLiteral("Sie können höchstens 100.000 Nummern auf einmal einfügen.\r\n"
                              "Bitte geben Sie größere Bereiche in mehreren Teilen ein.");
    return std::nullopt;
}

bool NummernbereichNachfragen(const Nummernbereich& bereich)
{
    // The limit itself passes without a question: 1 to 1000 holds 1000 numbers, 1 to 1001 asks.
    return bereich.anzahl() > NachfrageAbNummern;
}

QList<NummernEintrag> NummernbereichEintraege(const QString& hersteller, const Nummernbereich& bereich, int laenge)
{
    QList<NummernEintrag> eintraege;
    // Keeps a negative count of a reversed range away from reserve.
    if (bereich.anzahl() <= 0)
        return eintraege;
    eintraege.reserve(bereich.anzahl());
    for (qint64 nummer = bereich.von; nummer <= bereich.bis; ++nummer)
        eintraege.append({hersteller, SiegelNummerAnzeige(hersteller, nummer, laenge), nummer});
    return eintraege;
}
