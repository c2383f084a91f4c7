#pragma once

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

#include <QDate>
#include <QRandomGenerator>
#include <QString>

#include <iterator>

// The towns of a workshop's plates, its own most often.
inline const char* const PruefungsbestandOrte[] = {"S",  "S",  "S",  "S",  "LB", "LB", "ES", "BB", "WN", "RT", "TÜ",
                                                   "GÖ", "B",  "M",  "HH", "K",  "F",  "KA", "HD", "UL", "WÜ", "MÜ"};

// The nine vehicle types as the record sheet stores them.
inline const char* const PruefungsbestandArten[] = {
    "Otto ohne Kat/mit U-Kat", "Otto mit G-Kat", "Otto mit G-Kat und OBD", "Diesel bis 3,5 t. zul.ges.Gew.",
    "Diesel über 3,5 t. zul.ges.Gew.", "Diesel bis 3,5 t. zul.ges.Gew. mit OBD", "Diesel über 3,5 t. zul.ges.Gew. mit OBD",
    "Kraftrad mit G-Kat", "Kraftrad ohne Kat/mit U-Kat"};

// Fills AUPruefung with `anzahl` inspection records of a busy workshop, entered day by day from `erster` on
// over `tage` days, in one transaction: the nine vehicle types mixed as they come, plates of many towns
// (umlauts among them) and VINs of several makers, every hundredth record soft-deleted.
inline void PruefungenEinfuegen(db::Database& datenbank, int anzahl, const QDate& erster, int tage)
{
    static const char* const hersteller[] = {"WVWZZZ", "WDB", "VF1", "WBA", "ZFA", "TMB", "WF0"};
    db::Transaction transaktion(datenbank);
    db::Statement insert(datenbank.handle(),
                         QStringLiteral("INSERT INTO AUPruefung (Person, FahrzeugKennzeichen, FahrzeugIdentNr, "
                                        "SchluesselNrZu2, SchluesselNrZu3, FahrzeugArt, PruefungDatum, PruefungJahr, "
                                        "PruefungMonat, PruefungBestanden, KeinMangel, PlaketteZugeteilt, PlaketteJahr, "
                                        "MangelSicht, PruefungGeloescht) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QRandomGenerator zufall(50);
    for (int i = 0; i < anzahl; ++i) {
        const QDate datum = erster.addDays(qint64(i) * tage / anzahl);
        const QString kennzeichen =
            QStringLiteral("%1-%2%3 %4")
                .arg(QString::fromUtf8(PruefungsbestandOrte[zufall.bounded(int(std::size(PruefungsbestandOrte)))]))
                .arg(QChar(u'A' + zufall.bounded(26)))
                .arg(zufall.bounded(2) ? QString(QChar(u'A' + zufall.bounded(26))) : QString())
                .arg(zufall.bounded(1, 9999));
        const QString vin = QString::fromLatin1(hersteller[zufall.bounded(int(std::size(hersteller)))])
                            + QStringLiteral("%1").arg(zufall.bounded(100000000), 11, 10, QLatin1Char('0'));
        const bool bestanden = i % 9 != 0;
        insert.bindAll({QStringLiteral("Prüfer %1").arg(i % 7), kennzeichen, vin,
                        QStringLiteral("%1").arg(i % 9000, 4, 10, QLatin1Char('0')),
                        QStringLiteral("%1").arg(i % 900, 3, 10, QLatin1Char('0')),
                        QString::fromUtf8(PruefungsbestandArten[zufall.bounded(int(std::size(PruefungsbestandArten)))]), datum, datum.year(),
                        datum.month(), bestanden ? 1 : 0, i % 5 == 0 ? 0 : 1, bestanden ? 1 : 0,
                        bestanden ? QVariant(datum.year()) : QVariant(), i % 11 == 0 ? 1 : 0,
                        i % 100 == 0 ? QVariant(1) : QVariant()});
        insert.execute();
    }
    transaktion.commit();
}
