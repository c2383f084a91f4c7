/*
 * Prepares the SQL and parameters for the lists drawn from the stock journal AUPlaketten, the seal
 * numbers and the inspection records. Where kinds are selected, TypBedingung writes the condition
 * and TypenBinden fills its parameters, so both must get the same list. FahrzeugGruppenAbfrage and
 * FahrzeugDatenAbfrage work as a pair and have to filter alike. ListentexteHinzufuegen can then
 * add display texts, which are worked out row by row from whatever columns the query has.
 */
#include "records/core/Bestandslisten.h"

#include "records/core/Journalauswahl.h"
#include "records/core/PlakettenArten.h"
#include "records/core/SiegelNummer.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

void SonderabgaengeAbfrage(db::Query& q, const QString& typ, int jahr)
{
    // A row whose Art is NULL drops out, because a comparison with NULL is not true. ID settles
    // the order of rows with the same date, so the list comes out the same each time.
    q.SetSQL(QStringLiteral("SELECT * FROM AUPlaketten WHERE %1 AND Art <> :verbrauch "
                            "AND PlakettenJahr = :jahr ORDER BY Datum, ID")
                 .arg(TypBedingung({typ})));
    TypenBinden(q, {typ});
    q.ParamByName(QStringLiteral("verbrauch")).SetValue(PlakettenArt::Pruefung);
    q.ParamByName(QStringLiteral("jahr")).SetValue(jahr);
}

void SonderabgaengeAllerJahreAbfrage(db::Query& q, const QStringList& typen)
{
    // Names the two wanted values instead of excluding one as SonderabgaengeAbfrage does, so stock
    // used with particulate stickers (PlakettenArt::Feinstaub) stays out as well.
    q.SetSQL(QStringLiteral("SELECT * FROM AUPlaketten WHERE %1 AND Art IN (:zugang, :sonderabgang) ORDER BY Datum, ID")
                 .arg(TypBedingung(typen)));
    TypenBinden(q, typen);
    q.ParamByName(QStringLiteral("zugang")).SetValue(PlakettenArt::Zugang);
    q.ParamByName(QStringLiteral("sonderabgang")).SetValue(PlakettenArt::Sonderabgang);
}

void VerklebteKfzSiegelAbfrage(db::Query& q, int jahr)
{
    // A seal number belongs to the row when it was used by the same record with the same kind of use.
    q.SetSQL(QStringLiteral(
        "SELECT p.Art AS AUPlakettenArt, p.Datum AS datum, s.typ AS typ, s.nummer AS nummer, s.Art AS art, "
        "s.hersteller AS Hersteller, "
        "CASE WHEN p.Art = :au THEN a.FahrzeugKennzeichen ELSE f.FahrzeugKennzeichen END AS FahrzeugKennzeichen, "
        "CASE WHEN p.Art = :au THEN a.FahrzeugIdentNr ELSE f.FahrzeugIdentNr END AS FahrzeugIdentNr, "
        "CASE WHEN p.Art = :au THEN a.PruefungDatum ELSE f.AusgabeDatum END AS AusgabeDatum "
        "FROM AUPlaketten p "
        "LEFT JOIN Feinstaub f ON p.Art = :fs AND f.ID = p.AUPruefungID "
        "LEFT JOIN AUPruefung a ON p.Art = :au AND a.ID = p.AUPruefungID "
        "LEFT JOIN AUSiegelNummern s ON s.id_abgang = COALESCE(a.ID, f.ID) AND s.Art = p.Art "
        "WHERE p.Typ = :rs AND p.Art IN (:fs, :au) AND p.Datum >= :anfang AND p.Datum < :ende "
        "ORDER BY AusgabeDatum DESC, p.Datum DESC, p.ID DESC"));
    q.ParamByName(QStringLiteral("au")).SetValue(PlakettenArt::Pruefung);
    q.ParamByName(QStringLiteral("fs")).SetValue(PlakettenArt::Feinstaub);
    q.ParamByName(QStringLiteral("rs")).SetValue(PlakettenTyp::KfzSiegel);
    JahrBinden(q, jahr);
}

void VerklebteFeinstaubplakettenAbfrage(db::Query& q, int jahr)
{
    // Both tables have a column ID, so the columns are listed and f.ID is renamed, while ID
    // remains the journal's key. The kind condition is given the qualified name p.Typ because the
    // query joins two tables. The date range is half open: a row dated :ende is left out.
    const QStringList typen{PlakettenTyp::FeinstaubRot, PlakettenTyp::FeinstaubGelb, PlakettenTyp::FeinstaubGruen};
    q.SetSQL(QStringLiteral(
                 "SELECT f.ID AS FeinstaubID, f.FahrzeugKennzeichen, f.FahrzeugIdentNr, f.Antriebsart, f.Fahrzeugart, "
                 "f.Land, f.SchluesselNrZu1, f.FahrzeugErstzulassung, f.AusgabeDatum, f.Feinstaubplakette, f.Geloescht, "
                 "p.ID, p.AUPruefungID, p.PlakettenJahr, p.Art, p.ArtSonderabgang, p.Anzahl, p.Datum, p.Erlaeuterung, "
                 "p.Typ, p.Koppeltyp, p.Koppelverweis "
                 "FROM AUPlaketten p LEFT JOIN Feinstaub f ON f.ID = p.AUPruefungID "
                 "WHERE %1 AND p.Art = :fs AND p.Datum >= :anfang AND p.Datum < :ende "
                 "ORDER BY p.Datum DESC, p.ID DESC")
                 .arg(TypBedingung(typen, QStringLiteral("p.Typ"))));
    TypenBinden(q, typen);
    q.ParamByName(QStringLiteral("fs")).SetValue(PlakettenArt::Feinstaub);
    JahrBinden(q, jahr);
}

void FreieSiegelnummernAbfrage(db::Query& q)
{
    // NULL and 0 both mean unused here; a value in either reference takes the number off the list.
    q.SetSQL(QStringLiteral("SELECT * FROM AUSiegelNummern WHERE IFNULL(id_abgang, 0) = 0 "
                            "AND IFNULL(id_auplaketten_abgang, 0) = 0 ORDER BY hersteller, nummer"));
}

void FahrzeugGruppenAbfrage(db::Query& q, int siegeljahr)
{
    // Records without a vehicle number are excluded, otherwise they would be grouped together as
    // one vehicle. IS NOT 1 also keeps records for which wahr gives NULL, which <> 1 would drop.
    q.SetSQL(QStringLiteral("SELECT PlaketteJahr, FahrzeugIdentNr, COUNT(*) AS anz FROM AUPruefung "
                            "WHERE PlaketteJahr = :jahr AND wahr(PruefungGeloescht) IS NOT 1 AND IFNULL(FahrzeugIdentNr, '') <> '' "
                            "GROUP BY PlaketteJahr, FahrzeugIdentNr HAVING COUNT(*) > 1 ORDER BY FahrzeugIdentNr"));
    q.ParamByName(QStringLiteral("jahr")).SetValue(siegeljahr);
}

void FahrzeugDatenAbfrage(db::Query& q)
{
    // Repeats the deletion test of FahrzeugGruppenAbfrage, so the number of detail rows agrees
    // with "anz". The two parameters are left unbound here and need values before the query is
    // opened.
    q.SetSQL(QStringLiteral("SELECT * FROM AUPruefung WHERE FahrzeugIdentNr = :FahrzeugIdentNr "
                            "AND PlaketteJahr = :PlaketteJahr AND wahr(PruefungGeloescht) IS NOT 1 "
                            "ORDER BY PruefungDatum, ID"));
}

void ListentexteHinzufuegen(db::DataSet& q, int nummernLaenge)
{
    for (const char* feld : {"ArtText", "TypText", "KoppeltypText", "Siegelnummer"})
        q.AddCalcField(QLatin1String(feld), db::FieldType::String, 60);
    // The handler runs after this function has returned, so it captures nummernLaenge by value.
    // Assigning it replaces a handler set earlier on the same data set.
    q.OnCalcFields = [nummernLaenge](db::DataSet& d) {
        // Looks source columns up with FindField, so one handler serves queries with different
        // columns; a missing one reads as empty text.
        const auto text = [&d](const char* feld) {
            const db::Field* f = d.FindField(QLatin1String(feld));
            return f ? f->AsString() : QString();
        };
        const auto setzen = [&d](const char* feld, const QString& wert) {
            d.FieldByName(QLatin1String(feld)).SetAsString(wert);
        };
        const QString art = text("Art");
        const QString typ = text("Typ");
        const QString koppeltyp = text("Koppeltyp");
        const db::Field* nummer = d.FindField(QStringLiteral("nummer"));
        setzen("ArtText", art.isEmpty() ? QString() : ArtAnzeigeText(art));
        setzen("TypText", typ.isEmpty() ? QString() : TypAnzeigeText(typ));
        setzen("KoppeltypText", koppeltyp.isEmpty() ? QString() : TypAnzeigeText(koppeltyp));
        // Only a missing column or NULL leaves the text empty; a stored number 0 is still
        // formatted.
        setzen("Siegelnummer", nummer && !nummer->IsNull()
                                   ? SiegelNummerAnzeige(text("hersteller"), nummer->AsLargeInt(), nummernLaenge)
                                   : QString());
    };
}
