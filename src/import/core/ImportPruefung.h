#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class Datensatz;

namespace db {
class Database;
}

namespace im {

// What the checks of an import record need besides the record.
struct ImportPruefungUmgebung
{
    bool schluesselSichtbar = true; // the editor "Schl.Nr. zu 1/Feld 14.1" is shown
    bool panelEZSichtbar = false;   // the first-registration question is shown
    bool siegelModus = true;
    // The test dates of inspection records, not deleted, with an assigned seal for this identification
    // number (as typed) and seal year.
    std::function<QList<QDate>(const QString& vin, const QVariant& plaketteJahr)> fruehereSiegel;
};

// The checks of the save before the record is posted: the emission key and a test date from 2012 on.
bool ImportSpeichernVorpruefen(const Datensatz& datensatz, const ImportPruefungUmgebung& umgebung);

// The checks of a completed import record before it is handed over, in their order: a warning ends them
// with false, a question answered No as well. They also tidy the record: an undetermined seal answer
// becomes empty, a seal record keeps no validity month, KeinMangel follows the defects.
bool ImportPruefen(Datensatz& datensatz, const ImportPruefungUmgebung& umgebung);

QList<QDate> FruehereSiegel(db::Database& db, const QString& vin, const QVariant& plaketteJahr);

} // namespace im
