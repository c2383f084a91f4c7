/*
 * Decides in stages whether a read record is passed on without the user. Field checks first settle
 * whether a handover is wanted, then the option is tested, then the database is asked about an
 * earlier seal, and only then does the completeness test write to the log. The vehicle type and
 * seal options give the final answer. Nothing is changed in the record or the database.
 */
#include "import/core/AutomatischeUebergabe.h"

#include "import/core/ImportZuordnung.h"
#include "import/core/Pruefnachweis.h"
#include "records/core/AUPruefungFelder.h"
#include "records/core/Fahrzeugarten.h"

#include "platform/db/Query.h"

namespace im {
namespace {

// A record, not soft-deleted, with an assigned seal for this vehicle and seal year.
bool SiegelSchonZugeteilt(db::Database& db, const Feldwerte& zeile)
{
    // IS NOT 1 also keeps rows for which the deleted flag evaluates to NULL, where a plain <> 1
    // would drop them.
    db::Query q(db, QStringLiteral("SELECT 1 FROM AUPruefung WHERE FahrzeugIdentNr = :Vin AND PlaketteJahr = :Jahr "
                                   "AND wahr(PruefungGeloescht) IS NOT 1 AND PlaketteZugeteilt = 1 LIMIT 1"));
    q.ParamByName(QStringLiteral("Vin")).SetValue(zeile.wert(Feld::FahrzeugIdentNr));
    q.ParamByName(QStringLiteral("Jahr")).SetValue(zeile.wert(Feld::PlaketteJahr));
    q.Open();
    return !q.Eof();
}

bool Vollstaendig(const Zuordnung& z, bool leitfaden4Aktiv, const Protokoll& protokoll)
{
    const Feldwerte& zeile = z.Zeile;
    bool vollstaendig = true;
    // Notes a finding without leaving the test, so one run logs all gaps of the record.
    const auto fehlt = [&](const QString& zeileImLog) {
        protokoll(QStringLiteral("\t\"") + zeileImLog, true);
        vollstaendig = false;
    };
    protokoll(QStringLiteral("Test auf kompletten Import: "), true);
    if (zeile.text(Feld::Person).trimmed().isEmpty())
        fehlt(z.Pruefer + QStringLiteral("\" => Verantwortliche Person fehlt"));
    if (zeile.text(Feld::FahrzeugIdentNr).size() <= 6)
        fehlt(z.FahrzeugIdentNr + QStringLiteral("\" => Fahrzeug-Ident-Nr. zu kurz oder nicht vorhanden"));
    const QString art = zeile.text(Feld::FahrzeugArt);
    if (art.isEmpty() || IstGewichtOffen(art))
        fehlt(z.Fahrzeugart + QStringLiteral("\" => Fahrzeugart nicht gesetzt (evtl. fehlt zul.ges.Gew. bei Diesel)"));
    if (IstOBDFahrzeugart(art) && leitfaden4Aktiv && zeile.zahl(Feld::Mangel10) == -1)
        fehlt(QStringLiteral("Erstzulassung vor/ab 01.0.2006 kann nicht ermittelt werden"));
    return vollstaendig;
}

} // namespace

bool AutomatischUebergeben(db::Database& db, const Zuordnung& zuordnung, const ImportOptionen& optionen,
                           const Protokoll& protokoll)
{
    const Feldwerte& zeile = zuordnung.Zeile;
    const bool bestanden = zeile.zahl(Feld::PruefungBestanden) == 1;
    const std::optional<QDate> datum = zeile.datum(Feld::PruefungDatum);

    bool wunsch = false;
    // With MaengelBehoben 1 the flag Mangel decides; with another value the repair data alone are
    // enough. So 1 with Mangel false gives no handover, and 0 with Mangel false does.
    if (zuordnung.Gesamtergebnis != Urteil::NichtBestanden && zuordnung.Nachbesserungsdaten)
        wunsch = zuordnung.MaengelBehoben == 1 ? zuordnung.Mangel : true;
    if (zuordnung.Siegelmodus && !bestanden)
        wunsch = false;
    // The date is tested for presence before it is read. 31.12.2011 is refused, 01.01.2012 is
    // accepted.
    if (zeile.leer(Feld::SchluesselNrZu1) || !datum || *datum < QDate(2012, 1, 1))
        wunsch = false;
    const bool automatisch = optionen.Einstellungen.CompleteToTarvex;
    if (!wunsch || !automatisch)
        return false;
    // Only a passed result can be a second seal, so the query is spared for others. It comes
    // before the completeness test so that a record refused here leaves no findings in the log.
    if (bestanden && SiegelSchonZugeteilt(db, zeile))
        return false;
    if (!Vollstaendig(zuordnung, optionen.Leitfaden4Aktiv, protokoll))
        return false;

    // This bit is tested before the seal options, which therefore have no effect on such vehicles.
    if ((FahrzeugartCode(zeile.text(Feld::FahrzeugArt)) & Fahrzeugtypcode::Krad) != 0)
        return bestanden;
    const SiegelOptionen& siegel = optionen.Siegel;
    // With both options on, even a passed result is held back; with only KfzSiegelFuerAU it must
    // have passed; without that option a failed one may go on too, unless Siegelmodus ruled it out
    // above.
    if (siegel.KfzSiegelFuerAU && siegel.KfzSiegelNummernVerwalten)
        return false;
    if (siegel.KfzSiegelFuerAU)
        return bestanden;
    return true;
}

} // namespace im
