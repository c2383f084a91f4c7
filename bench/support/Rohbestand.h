#pragma once

#include "records/core/BestandsFenster.h"

#include <sqlite3.h>

#include <QString>
#include <QStringList>

#include <vector>

// The raw limit of the stocks: each figure a sum of one seek of the stock index, asked of SQLite through its
// C interface.
class Rohbestand
{
public:
    Rohbestand(sqlite3* db, const QStringList& summen)
    {
        sqlite3_prepare_v2(db, (QStringLiteral("SELECT ") + summen.join(QStringLiteral(", "))).toUtf8().constData(), -1,
                           &m_stmt, nullptr);
    }
    ~Rohbestand() { sqlite3_finalize(m_stmt); }
    Rohbestand(const Rohbestand&) = delete;
    Rohbestand& operator=(const Rohbestand&) = delete;

    std::vector<int> lesen()
    {
        std::vector<int> summen;
        if (sqlite3_step(m_stmt) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(m_stmt); ++c)
                summen.push_back(sqlite3_column_int(m_stmt, c));
        sqlite3_reset(m_stmt);
        return summen;
    }

    static QString summe(const QString& bedingung)
    {
        return QStringLiteral("IFNULL((SELECT SUM(Anzahl) FROM AUPlaketten WHERE %1), 0)").arg(bedingung);
    }

    // The four years of a window of a kind; inspection stickers also count the rows without a kind.
    static QStringList jahre(const QString& typ, const BestandsFenster& fenster)
    {
        QStringList summen;
        for (const int jahr : fenster.jahre()) {
            QString s = summe(QStringLiteral("Typ = '%1' AND PlakettenJahr = %2").arg(typ).arg(jahr));
            if (typ == QLatin1String("PL"))
                s += QStringLiteral(" + ") + summe(QStringLiteral("Typ IS NULL AND PlakettenJahr = %1").arg(jahr))
                     + QStringLiteral(" + ") + summe(QStringLiteral("Typ = '' AND PlakettenJahr = %1").arg(jahr));
            summen << s;
        }
        return summen;
    }

    // Vehicle adhesive seals: all, and those printed into a sticker (coupled), with and without a year.
    static QStringList kfzSiegel()
    {
        return {summe(QStringLiteral("Typ = 'RS'")),
                summe(QStringLiteral("Typ = 'RS' AND PlakettenJahr IS NULL AND Koppeltyp > ''")) + QStringLiteral(" + ")
                    + summe(QStringLiteral("Typ = 'RS' AND PlakettenJahr IS NOT NULL AND Koppeltyp > ''"))};
    }

    // Particulate stickers red, yellow, green.
    static QStringList feinstaub()
    {
        return {summe(QStringLiteral("Typ = 'F2'")), summe(QStringLiteral("Typ = 'F3'")), summe(QStringLiteral("Typ = 'F4'"))};
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};
