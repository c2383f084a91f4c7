/*
 * Prepares the query of the inspection overview: the records of a period in a chosen order, with
 * two display texts calculated for each row. UebersichtAbfragen sets the SQL, the dates and the
 * calculation hook but leaves opening the query to the caller. The sort choice reaches the SQL
 * only through the map in UebersichtOrdnung.
 */
#include "records/core/Pruefungsuebersicht.h"

#include "records/core/AUPruefungFelder.h"
#include "records/core/Siegeljahr.h"
#include "records/core/TabellenDatensatz.h"

#include "platform/db/Query.h"

#include <QHash>

namespace {

const QString NachDatum = QStringLiteral("PruefungDatum, ID");
const QString Plakette = QStringLiteral("Plakette");
const QString Ergebnis = QStringLiteral("Ergebnis");

// Works on the row the query stands on. Mangel01 = 1 takes precedence over PruefungBestanden, so a
// record with both set to 1 reads "Nach Reparatur bestanden". A stored value other than 1 reads
// "nicht bestanden", while an empty field leaves the result empty.
void anzeigefelderBerechnen(db::DataSet& abfrage)
{
    const TabellenDatensatz pruefung(abfrage);
    abfrage.FieldByName(Plakette).SetValue(
        PlaketteAnzeige(pruefung.zahl(Feld::PlaketteJahr), pruefung.zahl(Feld::PlaketteGueltigMonat)));
    QString ergebnis;
    if (pruefung.zahl(Feld::Mangel01) == 1)
        ergebnis = QStringLiteral("Nach Reparatur bestanden");
    else if (const std::optional<int> bestanden = pruefung.zahl(Feld::PruefungBestanden))
        ergebnis = *bestanden == 1 ? QStringLiteral("bestanden") : QStringLiteral("nicht bestanden");
    abfrage.FieldByName(Ergebnis).SetValue(ergebnis);
}

} // namespace

const QStringList& UebersichtSortierungen()
{
    // These texts are also the keys of the map in UebersichtOrdnung; a text changed here alone
    // would silently order by date.
    static const QStringList sortierungen{QStringLiteral("Prüfungsdatum"), QStringLiteral("Kennzeichen"),
                                          QStringLiteral("Ident.-Nr."), QStringLiteral("Verantwortliche Person")};
    return sortierungen;
}

QString UebersichtOrdnung(const QString& sortierung)
{
    // ID last keeps equal values in the order they were stored, print after print.
    static const QHash<QString, QString> ordnungen{
        {QStringLiteral("Prüfungsdatum"), NachDatum},
        {QStringLiteral("Kennzeichen"), QStringLiteral("FahrzeugKennzeichen COLLATE NOCASE_DE, ID")},
        {QStringLiteral("Ident.-Nr."), QStringLiteral("FahrzeugIdentNr COLLATE NOCASE_DE, ID")},
        {QStringLiteral("Verantwortliche Person"), QStringLiteral("Person COLLATE NOCASE_DE, ID")},
    };
    return ordnungen.value(sortierung, NachDatum);
}

void UebersichtAbfragen(db::Query& abfrage, const Pruefungszeitraum& zeitraum, const QString& sortierung)
{
    // IS NOT treats NULL as a plain value, so a record for which wahr gives NULL stays in; with
    // "<> 1" it would drop out. An ORDER BY term cannot be a bound value, hence the concatenation.
    abfrage.SetSQL(QStringLiteral("SELECT * FROM AUPruefung WHERE PruefungDatum >= :Von AND PruefungDatum < :Bis "
                                  "AND wahr(PruefungGeloescht) IS NOT 1 ORDER BY ")
                   + UebersichtOrdnung(sortierung));
    abfrage.ParamByName(QStringLiteral("Von")).SetAsDate(zeitraum.von());
    abfrage.ParamByName(QStringLiteral("Bis")).SetAsDate(zeitraum.bis());
    // A query set up a second time already has both calculated fields; finding the first one
    // stands for the pair.
    if (!abfrage.FindField(Plakette)) {
        abfrage.AddCalcField(Plakette, db::FieldType::String, 10);
        abfrage.AddCalcField(Ergebnis, db::FieldType::String, 30);
    }
    abfrage.OnCalcFields = anzeigefelderBerechnen;
}
