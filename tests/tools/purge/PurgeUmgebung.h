#pragma once

#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Statement.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include <sqlite3.h>

// A program folder with a new data folder and inspection records around the cut-off date, each with a stock
// booking: "alt" dated 31.12.2011, "neu" dated 01.01.2012, "ohne Datum" without one, plus `weitere` records
// of "sehr alt" spread over the years 2002 to 2011.
class PurgeTest : public ::testing::Test
{
protected:
    explicit PurgeTest(int weitere = 0)
    {
        db::createDataFolder(ordner.datenPath(), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        daten.Open(ordner.datenPath());
        db::Transaction transaktion(daten);
        pruefung(QStringLiteral("alt"), QDate(2011, 12, 31));
        pruefung(QStringLiteral("neu"), QDate(2012, 1, 1));
        pruefung(QStringLiteral("ohne Datum"), QDate());
        for (int i = 0; i < weitere; ++i)
            pruefung(QStringLiteral("sehr alt"), QDate(2002, 1, 1).addDays(i % 3600));
        transaktion.commit();
        buchungenVorher = buchungen();
    }

    void pruefung(const QString& person, const QDate& datum)
    {
        db::Statement insert(daten.handle(), QStringLiteral("INSERT INTO AUPruefung (Person, PruefungDatum) VALUES (?, ?)"));
        insert.bindAll({person, datum});
        insert.execute();
        db::Statement buchung(daten.handle(),
                              QStringLiteral("INSERT INTO AUPlaketten (AUPruefungID, Typ, Art, Anzahl, Datum) "
                                             "VALUES (last_insert_rowid(), 'PL', 'AU', -1, ?)"));
        buchung.bindAll({datum});
        buchung.execute();
    }

    // The first column of every row, joined by "|".
    QString abfrage(const QString& sql) const
    {
        db::Statement s(daten.handle(), sql);
        QStringList werte;
        while (s.step())
            werte << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.handle(), 0)));
        return werte.join(QLatin1Char('|'));
    }

    // "<count> <person>" per person, by person.
    QString pruefungen() const
    {
        return abfrage(QStringLiteral("SELECT count(*) || ' ' || Person FROM AUPruefung GROUP BY Person ORDER BY Person"));
    }

    QString buchungen() const
    {
        return abfrage(QStringLiteral("SELECT ID || ',' || AUPruefungID || ',' || ifnull(Datum, '') FROM AUPlaketten "
                                      "ORDER BY ID"));
    }

    TempProgramDir ordner;
    db::Database daten;
    QString buchungenVorher;
};
