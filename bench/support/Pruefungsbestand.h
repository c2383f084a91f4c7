#pragma once

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

#include <QDate>
#include <QString>

// Fills AUPruefung with `anzahl` inspection records of a busy workshop, dated from `erster` on over `tage`
// days, in one transaction.
inline void PruefungenEinfuegen(db::Database& datenbank, int anzahl, const QDate& erster, int tage)
{
    db::Transaction transaktion(datenbank);
    db::Statement insert(datenbank.handle(),
                         QStringLiteral("INSERT INTO AUPruefung (Person, FahrzeugKennzeichen, FahrzeugIdentNr, "
                                        "SchluesselNrZu2, SchluesselNrZu3, FahrzeugArt, PruefungDatum, PruefungJahr, "
                                        "PruefungMonat, PruefungBestanden, KeinMangel, PlaketteZugeteilt, MangelSicht) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < anzahl; ++i) {
        const QDate datum = erster.addDays(i % tage);
        insert.bindAll({QStringLiteral("Prüfer %1").arg(i % 7), QStringLiteral("S-AB %1").arg(i % 9999),
                        QStringLiteral("WVWZZZ1JZ%1").arg(i, 8, 10, QLatin1Char('0')),
                        QStringLiteral("%1").arg(i % 9000, 4, 10, QLatin1Char('0')),
                        QStringLiteral("%1").arg(i % 900, 3, 10, QLatin1Char('0')), QStringLiteral("Otto mit G-Kat"),
                        datum, datum.year(), datum.month(), i % 9 == 0 ? 0 : 1, i % 5 == 0 ? 0 : 1, 1,
                        i % 11 == 0 ? 1 : 0});
        insert.execute();
    }
    transaktion.commit();
}
