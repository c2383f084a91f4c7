/*
 * Supplies two printouts of the table Geraete with SQL text and a year grid, and fills the list's
 * choice of kinds. The two query builders share one column list and one join; they set the text on
 * the caller's query and leave opening it to the caller. The grid is computed from the record the
 * data set stands on, so it has to be taken anew after a move to another device.
 */
#include "register/core/Pruefmittelliste.h"

#include "platform/db/Query.h"

namespace {

// The Geraete columns handed to the reports, in their table order.
const QString Geraetespalten = QStringLiteral(
    "g.ID, g.Bezeichnung, g.Beschreibung, g.Anzahl, g.InventarNr, g.Wartung, g.WartungIntervall, "
    "g.WartungLetzteDatum, g.WartungGeplantDatum, g.WartungNaechsteDatum, g.WartungGeplantBestaetigt, g.Eichung, "
    "g.EichungIntervall, g.EichungLetzteDatum, g.EichungGeplantDatum, g.EichungNaechsteDatum, "
    "g.EichungGeplantBestaetigt");

// The left join keeps a device whose id_art matches no kind; its c.Art is then NULL.
const QString Verknuepfung = QStringLiteral(" FROM Geraete g LEFT JOIN codesgeraete c ON g.id_art = c.ID");

} // namespace

Pruefmittelgitter PruefmittelGitter(const db::DataSet& geraet, int jahr)
{
    static const std::array<const char*, 4> zeilen{"WartungGeplantDatum", "WartungLetzteDatum", "EichungGeplantDatum",
                                                   "EichungLetzteDatum"};
    Pruefmittelgitter gitter{};
    for (std::size_t zeile = 0; zeile < zeilen.size(); ++zeile) {
        const QDate datum = geraet.FieldByName(QLatin1String(zeilen[zeile])).AsDate();
        // An invalid date reports year 0 and month 0, which for jahr 0 would lead outside the
        // grid. A planned calibration (row 2) in March sets cell 2 * 12 + 2 = 26.
        if (datum.isValid() && datum.year() == jahr)
            gitter[zeile * 12 + std::size_t(datum.month() - 1)] = true;
    }
    return gitter;
}

void PruefmittelAbfrage(db::Query& q)
{
    q.SetSQL(QStringLiteral("SELECT ") + Geraetespalten + Verknuepfung + QStringLiteral(" ORDER BY g.Bezeichnung"));
}

QStringList GeraeteArtenAuswahl(db::Database& datenbank)
{
    db::Query q(datenbank, QStringLiteral("SELECT c.Art FROM Geraete g INNER JOIN codesgeraete c ON g.id_art = c.ID "
                                          "GROUP BY c.Art ORDER BY c.Art"));
    q.Open();
    QStringList arten{AlleArten};
    for (q.First(); !q.Eof(); q.Next())
        arten << q.Fields(0).AsString();
    return arten;
}

QString GeraeteSortierfeld(const QString& sortierung)
{
    static const std::array<const char*, 4> felder{"Bezeichnung", "InventarNr", "WartungLetzteDatum",
                                                   "EichungLetzteDatum"};
    // Position i pairs a caption with its column, so both lists must keep the same order:
    // "inventar-nr." matches index 1 and gives InventarNr.
    for (int i = 0; i < GeraeteSortierungen.size(); ++i)
        if (sortierung.compare(GeraeteSortierungen[i], Qt::CaseInsensitive) == 0)
            return QLatin1String(felder[std::size_t(i)]);
    return {};
}

void GeraetelisteAbfrage(db::Query& q, const QString& art, const QString& sortierung)
{
    QString sql = QStringLiteral("SELECT ") + Geraetespalten + QStringLiteral(", c.Art AS art") + Verknuepfung;
    // A chosen kind also drops the devices without one, because NULL equals nothing. The parameter
    // exists only in that variant of the text, hence the second test below.
    const bool eineArt = art != AlleArten;
    if (eineArt)
        sql += QStringLiteral(" WHERE c.Art = :Art");
    const QString feld = GeraeteSortierfeld(sortierung);
    if (!feld.isEmpty())
        sql += QStringLiteral(" ORDER BY g.") + feld;
    q.SetSQL(sql);
    if (eineArt)
        q.ParamByName(QStringLiteral("Art")).SetAsString(art);
}
