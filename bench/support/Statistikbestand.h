/*
 * Fills the table with one recursive INSERT whose values follow from the row number i, so the same
 * arguments give the same records. The flags are remainders of i; as 50 is a multiple of 5, every
 * deleted record is also a failed one.
 */
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "records/core/Fahrzeugarten.h"

#include <QDate>
#include <QString>

// Fills AUPruefung with `anzahl` inspections entered day by day over `jahre` years up to `bisJahr`: the nine
// vehicle types in turn, passed and failed, with and without seals and defects, every fiftieth one deleted.
inline void StatistikbestandEinfuegen(db::Database& datenbank, int anzahl, int bisJahr, int jahre)
{
    QString arten;
    // Builds one branch per type, WHEN 0 THEN :a0 and so on; the loop below binds the same names.
    for (size_t a = 0; a < Fahrzeugarten().size(); ++a)
        arten += QStringLiteral(" WHEN %1 THEN :a%1").arg(a);
    // The date comes from whole-number division: with 1000 records over 3652 days, record 500
    // falls 1826 days after the first and record 999 falls 3648. Records not deleted get NULL, not
    // 0, in PruefungGeloescht.
    db::Query fuellen(datenbank,
                      QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < :anzahl - 1), "
                                     "t(i, d) AS (SELECT i, date(:erster, '+' || (i * :tage / :anzahl) || ' days') FROM n) "
                                     "INSERT INTO AUPruefung (Person, FahrzeugKennzeichen, FahrzeugIdentNr, FahrzeugArt, "
                                     "PruefungDatum, PruefungJahr, PruefungMonat, PruefungGeloescht, PruefungBestanden, "
                                     "PlaketteZugeteilt, MangelSicht, KeinMangel, MangelFunktionLeerlaufdrehzahl, Mangel03) "
                                     "SELECT 'Prüfer ' || (i % 7), 'S-AB ' || (i % 9999), printf('WVWZZZ1JZ%08d', i), "
                                     "CASE i % :arten")
                          + arten
                          + QStringLiteral(" END, d, CAST(strftime('%Y', d) AS INTEGER), CAST(strftime('%m', d) AS INTEGER), "
                                           "CASE WHEN i % 50 = 0 THEN 1 END, i % 5 <> 0, i % 7 <> 0, i % 11 <> 0, "
                                           "i % 5 <> 0, i % 5 = 0, i % 13 = 0 FROM t"));
    fuellen.ParamByName(QStringLiteral("arten")).SetAsInteger(qint64(Fahrzeugarten().size()));
    for (size_t a = 0; a < Fahrzeugarten().size(); ++a)
        fuellen.ParamByName(QStringLiteral("a%1").arg(a)).SetAsString(Fahrzeugarten().at(a).text);
    const QDate erster(bisJahr - jahre + 1, 1, 1);
    fuellen.ParamByName(QStringLiteral("anzahl")).SetAsInteger(anzahl);
    fuellen.ParamByName(QStringLiteral("erster")).SetAsDate(erster);
    // Ten years up to 2023 run from 1 January 2014 to 1 January 2024, which is 3652 days.
    fuellen.ParamByName(QStringLiteral("tage")).SetAsInteger(erster.daysTo(QDate(bisJahr + 1, 1, 1)));
    fuellen.ExecSQL();
}
