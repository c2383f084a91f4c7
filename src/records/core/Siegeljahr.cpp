/*
 * Derives a seal's year and month from the inspection date and converts the year between its
 * stored number, the text of the year box and the display form. Years before 2010 are stored as
 * 2010, and that year has a box text of its own, so PlaketteJahrText and PlaketteJahrAusText have
 * to share the two constants below to undo each other.
 */
#include "records/core/Siegeljahr.h"

#include "records/core/AUPruefungFelder.h"
#include "records/core/Datensatz.h"

namespace {
const QString OhneText = QStringLiteral("2010/ohne");
constexpr int ErstesSiegeljahr = 2010;

void leerenWennGesetzt(Datensatz& datensatz, const QString& feld)
{
    // Null and 0 both count as empty here, so such a field is left untouched and the record gets
    // no needless write.
    const std::optional<int> wert = datensatz.zahl(feld);
    if (wert.has_value() && *wert != 0)
        datensatz.leeren(feld);
}
}

void SiegeljahrSetzen(Datensatz& datensatz)
{
    const std::optional<QDate> datum = datensatz.datum(Feld::PruefungDatum);
    const std::optional<int> zugeteilt = datensatz.zahl(Feld::PlaketteZugeteilt);
    const QString& jahrFeld = Feld::PlaketteJahr;
    const QString& monatFeld = Feld::PlaketteGueltigMonat;
    if (datum && !datensatz.text(Feld::FahrzeugArt).isEmpty() && zugeteilt.value_or(0) != 0) {
        // Only the year is raised, not the month: an inspection in May 2008 gives 2010 and month
        // 5.
        const int jahr = std::max(datum->year(), ErstesSiegeljahr);
        if (datensatz.zahl(jahrFeld) != jahr)
            datensatz.setzen(jahrFeld, jahr);
        if (datensatz.zahl(monatFeld) != datum->month())
            datensatz.setzen(monatFeld, datum->month());
        return;
    }
    leerenWennGesetzt(datensatz, jahrFeld);
    leerenWennGesetzt(datensatz, monatFeld);
}

QStringList Siegeljahre(const QDate& referenz)
{
    // 2011 gives "2011"; 2010, 2009 and an invalid date, whose year is 0, give the text without a
    // year of its own.
    if (referenz.year() > ErstesSiegeljahr)
        return {QString::number(referenz.year())};
    return {OhneText};
}

QString PlaketteJahrText(std::optional<int> jahr)
{
    if (!jahr)
        return {};
    return *jahr == ErstesSiegeljahr ? OhneText : QString::number(*jahr);
}

std::optional<int> PlaketteJahrAusText(const QString& text)
{
    const QString t = text.trimmed();
    if (t == OhneText)
        return ErstesSiegeljahr;
    // A plain "2010" also reads as 2010; empty or non-numeric text gives no year.
    bool ok = false;
    const int jahr = t.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return jahr;
}

QString PlaketteAnzeige(std::optional<int> jahr, std::optional<int> monat)
{
    if (!jahr)
        return {};
    QString text = QString::number(*jahr);
    // Year 2024 with month 3 reads "2024/03"; 2010 appears here as the bare number.
    if (monat)
        text += QLatin1Char('/') + QStringLiteral("%1").arg(*monat, 2, 10, QLatin1Char('0'));
    return text;
}
