#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace db {
class Database;
class DataSet;
class Query;
}

// The data of the two test-equipment printouts: the plan of a year ("Pruefmittelliste.rtm") and the list
// ("Geraete.rtm").

// The month captions of the plan's pipeline "Monate", by record number.
inline const QStringList PruefmittelMonate{
    QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mrz"), QStringLiteral("Apr"),
    QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
    QStringLiteral("Sep"), QStringLiteral("Okt"), QStringLiteral("Nov"), QStringLiteral("Dez")};

// The year grid of the current device of a Geraete data set: four rows of twelve months (planned and
// done maintenance, planned and done calibration); a cell is set when its date lies in that month of
// the year.
using Pruefmittelgitter = std::array<bool, 48>;
Pruefmittelgitter PruefmittelGitter(const db::DataSet& geraet, int jahr);

// The devices of the plan: every Geraete column, left-joined with their kinds, ordered by name.
void PruefmittelAbfrage(db::Query& q);

// The choices of the list's kind box: "(alle)", then every kind some device uses.
inline const QString AlleArten = QStringLiteral("(alle)");
QStringList GeraeteArtenAuswahl(db::Database& datenbank);
// The choices of its sort box and the column each sorts by.
inline const QStringList GeraeteSortierungen{QStringLiteral("Bezeichnung"), QStringLiteral("Inventar-Nr."),
                                              QStringLiteral("vorg. Wartung"), QStringLiteral("vorg. Eichung")};
// The column of a sort choice (letter case ignored); empty for anything else (no sorting).
QString GeraeteSortierfeld(const QString& sortierung);
// The devices of the list: every Geraete column and the kind's name as "art", restricted to one kind
// unless it is "(alle)", in the chosen order.
void GeraetelisteAbfrage(db::Query& q, const QString& art, const QString& sortierung);
