/*
 * Builds a temporary database and fills its AUPlaketten table with generated rows, all within the
 * constructor, so an object is ready to query once constructed. One parameterised insert is
 * rebound for each row inside a single transaction. Type, year and day come from a seeded
 * generator, while the kind of movement follows from the row number, so equal row counts give
 * equal data.
 */
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

// A data folder whose stock journal holds `zeilen` movements over the years 2010 to 2029: mostly uses of
// evidence seals, then vehicle adhesive seals, inspection stickers and particulate stickers; every 50th row
// an intake, every 50th (shifted by 25) a special issue with its reason.
struct Plakettenjournal
{
    // Declared before the database because members are destroyed in reverse order: the database
    // goes first, then the folder it lies in.
    QTemporaryDir ordner;
    db::Database db;

    explicit Plakettenjournal(int zeilen)
    {
        const QString daten = QDir(ordner.path()).filePath(QStringLiteral("Daten"));
        QDir().mkpath(daten);
        db::createDataFolder(daten, QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        db.Open(daten);
        db::Query q(db, QStringLiteral("INSERT INTO AUPlaketten (Typ, Art, Anzahl, PlakettenJahr, Datum, AUPruefungID, "
                                       "Koppeltyp, ArtSonderabgang) VALUES (:typ, :art, :anzahl, :jahr, :datum, "
                                       ":pruefung, :koppeltyp, :grund)"));
        const QString gruende[] = {QStringLiteral("Verlust"), QStringLiteral("Beschädigung"),
                                   QStringLiteral("Fehleingabe")};
        // Each row takes three draws in a fixed order (year, type, day); another draw in between
        // would change all the rows after it.
        QRandomGenerator zufall(42);
        db::Transaction t(db);
        for (int i = 0; i < zeilen; ++i) {
            const int jahr = 2010 + int(zufall.bounded(20));
            const int wahl = int(zufall.bounded(100));
            // The last five values, 95 to 99, give F4, F2, F3, F4, F2.
            const QString typ = wahl < 70 ? QStringLiteral("NS")
                                : wahl < 85 ? QStringLiteral("RS")
                                : wahl < 95 ? QStringLiteral("PL")
                                            : QStringLiteral("F%1").arg(2 + wahl % 3);
            const bool zugang = i % 50 == 0;
            const bool sonderabgang = i % 50 == 25;
            const bool mitJahr = typ == QStringLiteral("NS") || typ == QStringLiteral("PL");
            q.ParamByName(QStringLiteral("typ")).SetValue(typ);
            q.ParamByName(QStringLiteral("art")).SetValue(zugang         ? QStringLiteral("ZU")
                                                          : sonderabgang ? QStringLiteral("SA")
                                                                         : QStringLiteral("AU"));
            // Quantity and reason of a special issue both hang on i % 3: row 25 books -2 with the
            // second reason, row 75 books -1 with the first.
            q.ParamByName(QStringLiteral("anzahl")).SetValue(zugang ? 100 : sonderabgang ? -(1 + i % 3) : -1);
            q.ParamByName(QStringLiteral("jahr")).SetValue(mitJahr ? QVariant(jahr) : QVariant());
            // At most 364 days are added, so the date stays within jahr.
            q.ParamByName(QStringLiteral("datum")).SetValue(QDate(jahr, 1, 1).addDays(zufall.bounded(365)));
            q.ParamByName(QStringLiteral("pruefung")).SetValue(zugang || sonderabgang ? QVariant() : QVariant(i));
            // Of the RS values 70 to 84, those coupled are 72, 76, 80 and 84.
            q.ParamByName(QStringLiteral("koppeltyp")).SetValue(typ == QStringLiteral("RS") && wahl % 4 == 0
                                                                    ? QVariant(QStringLiteral("F4"))
                                                                    : QVariant());
            q.ParamByName(QStringLiteral("grund"))
                .SetValue(zugang ? QVariant(QStringLiteral("Kauf")) : sonderabgang ? QVariant(gruende[i % 3]) : QVariant());
            q.ExecSQL();
        }
        t.commit();
    }
};
