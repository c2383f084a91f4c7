/*
 * Works out the colour of a particulate sticker from the vehicle's data, together with a note for
 * the user. Vehicles registered abroad are judged by drive type, vehicle type and first
 * registration; domestic ones by a row of `codesfeinstaub` matching drive, vehicle type and a
 * two-character key. Both paths take their note texts from the code table through anmerkung, which
 * gives an empty text when no entry is found.
 */
#include "records/core/PlakettenfarbeErmitteln.h"

#include "records/core/FeinstaubFelder.h"

#include "common/Codes.h"
#include "platform/db/Query.h"

#include <QStringList>

namespace {

QString anmerkung(db::Database& db, const QString& schluessel)
{
    return Codetabelle(db, QStringLiteral("Codes"))
        .Lesen(QStringLiteral("WertTextMemo"), QStringLiteral("TextKurz"), AnmerkungTyp, schluessel,
               Codetabelle::Vergleich::OhneGrossKlein)
        .value_or(QVariant())
        .toString();
}

// Diesel (or no drive type chosen) abroad: the first registration decides.
std::optional<int> dieselAusland(std::optional<int> fahrzeugart, const QDate& erstzulassung)
{
    // Year 0 stands for a missing date. Cars then fall through to no sticker, trucks to no result,
    // and ausland replaces either one.
    const int jahr = erstzulassung.isValid() ? erstzulassung.year() : 0;
    if (fahrzeugart == FeinstaubFahrzeugart::PKW) {
        if (jahr >= 1997 && jahr <= 2000)
            return Plakettenfarbe::Rot;
        if (jahr >= 2001 && jahr <= 2005)
            return Plakettenfarbe::Gelb;
        if (jahr >= 2006)
            return Plakettenfarbe::Gruen;
        return Plakettenfarbe::Keine;
    }
    // Trucks change class on a day within the year, so whole dates are compared: 30 September 2001
    // still gives red, 1 October 2001 gives yellow.
    if (fahrzeugart == FeinstaubFahrzeugart::LKW && jahr != 0) {
        if (erstzulassung < QDate(1996, 10, 1))
            return Plakettenfarbe::Keine;
        if (erstzulassung < QDate(2001, 10, 1))
            return Plakettenfarbe::Rot;
        if (erstzulassung < QDate(2006, 10, 1))
            return Plakettenfarbe::Gelb;
        return Plakettenfarbe::Gruen;
    }
    // Any other vehicle type, or none, leaves the colour open.
    return std::nullopt;
}

Farbermittlung ausland(db::Database& db, const Fahrzeugangaben& f)
{
    const QDate erstzulassung = f.erstzulassung.value_or(QDate());
    Farbermittlung ergebnis;
    // An unset drive type equals none of the constants and so ends in the diesel branch.
    if (f.antriebsart == Antrieb::Otto)
        ergebnis.farbe = erstzulassung.isValid() && erstzulassung.year() >= 1993 ? Plakettenfarbe::Gruen
                                                                                  : Plakettenfarbe::Keine;
    else if (f.antriebsart == Antrieb::Elektro)
        ergebnis.farbe = Plakettenfarbe::Gruen;
    else
        ergebnis.farbe = dieselAusland(f.fahrzeugart, erstzulassung);
    // Comes last on purpose: without a valid first registration even an electric vehicle, green a
    // moment ago, counts as not determined.
    if (!erstzulassung.isValid())
        ergebnis.farbe = Plakettenfarbe::NichtErmittelt;
    ergebnis.hinweis = anmerkung(db, AnmerkungAusland);
    return ergebnis;
}

Farbermittlung inland(db::Database& db, const Fahrzeugangaben& f)
{
    Farbermittlung ergebnis;
    // Incomplete input is no error: the result carries no note, and the query is skipped. Past
    // this check both optionals are known to hold a value, which the dereferences below rely on.
    if (f.antriebsart.value_or(0) <= 0 || f.fahrzeugart.value_or(0) <= 0 || f.schluessel.size() != 2) {
        ergebnis.statuszeileZuruecksetzen = true;
        return ergebnis;
    }
    db::Query q(db, QStringLiteral("SELECT Feinstaubplakette, Anmerkung FROM codesfeinstaub WHERE antriebsart = :antrieb "
                                   "AND Fahrzeugart = :art AND SchluesselZu1 = :schluessel"));
    q.ParamByName(QStringLiteral("antrieb")).SetAsInteger(*f.antriebsart);
    q.ParamByName(QStringLiteral("art")).SetAsInteger(*f.fahrzeugart);
    q.ParamByName(QStringLiteral("schluessel")).SetAsString(f.schluessel);
    q.Open();
    if (q.Eof()) {
        ergebnis.farbe = Plakettenfarbe::NichtErmittelt;
        ergebnis.hinweis = f.schluessel + QStringLiteral(" scheint keine gültige Schlüsselnummer zu sein.");
        ergebnis.statuszeileZuruecksetzen = true;
        return ergebnis;
    }
    ergebnis.farbe = q.Fields(0).AsInteger();
    QStringList zeilen;
    // The column holds note keys separated by commas. Blank parts and keys without a text are
    // dropped, so the joined note has no empty lines between its texts.
    for (const QString& schluessel : q.Fields(1).AsString().split(QLatin1Char(','))) {
        if (schluessel.trimmed().isEmpty())
            continue;
        const QString text = anmerkung(db, schluessel.trimmed());
        if (!text.isEmpty())
            zeilen << text;
    }
    ergebnis.hinweis = zeilen.join(QStringLiteral("\r\n"));
    return ergebnis;
}

} // namespace

Farbermittlung PlakettenfarbeErmitteln(db::Database& db, const Fahrzeugangaben& fahrzeug)
{
    // A vehicle without a stated country is treated as domestic.
    return fahrzeug.land.value_or(Zulassung::Inland) != Zulassung::Inland ? ausland(db, fahrzeug)
                                                                           : inland(db, fahrzeug);
}
