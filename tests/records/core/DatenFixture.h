#pragma once

#include "records/core/PruefungsJournal.h"
#include "QtDruck.h"

#include "frame/core/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Query.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QVariantList>
#include <QVariantMap>

#include <stdexcept>

// A new data folder from the installation, opened, on a fixed day.
class DatenFixture : public ::testing::Test
{
protected:
    static inline const QDate Heute{2024, 6, 15};

    DatenFixture()
    {
        Clock::setzeFest(QDateTime(Heute, QTime(10, 0)));
        db::createDataFolder(ordner.datenPath(), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        datenbank.Open(ordner.datenPath());
    }
    ~DatenFixture() override { Clock::zuruecksetzen(); }

    int ausfuehren(const QString& sql, const QVariantMap& parameter = {})
    {
        db::Query q(datenbank, sql);
        for (auto it = parameter.begin(); it != parameter.end(); ++it)
            q.ParamByName(it.key()).SetValue(it.value());
        return q.ExecSQL();
    }

    // The rows of a query, each as its values in column order.
    QList<QVariantList> zeilen(const QString& sql, const QVariantMap& parameter = {})
    {
        db::Query q(datenbank, sql);
        for (auto it = parameter.begin(); it != parameter.end(); ++it)
            q.ParamByName(it.key()).SetValue(it.value());
        q.Open();
        QList<QVariantList> ergebnis;
        for (q.First(); !q.Eof(); q.Next()) {
            QVariantList zeile;
            for (int i = 0; i < q.FieldCount(); ++i)
                zeile << q.Fields(i).Value();
            ergebnis << zeile;
        }
        return ergebnis;
    }

    int anzahl(const QString& tabelle) { return zeilen(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle)[0][0].toInt(); }

    void personAnlegen(const QString& name, const QString& vorname, bool verantwortlich, const QVariantMap& schulungen)
    {
        QStringList spalten{QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("FunktionAUVP")};
        QVariantMap werte{{QStringLiteral("Name"), name},
                          {QStringLiteral("Vorname"), vorname.isEmpty() ? QVariant() : QVariant(vorname)},
                          {QStringLiteral("FunktionAUVP"), verantwortlich}};
        for (auto it = schulungen.begin(); it != schulungen.end(); ++it) {
            spalten << it.key();
            werte.insert(it.key(), it.value());
        }
        ausfuehren(QStringLiteral("INSERT INTO Personal (%1) VALUES (:%2)")
                       .arg(spalten.join(QStringLiteral(", ")), spalten.join(QStringLiteral(", :"))),
                   werte);
    }

    // The journal's bookings for a record as they stand in the stock journal, with a way to fail them.
    PruefungsJournal journal()
    {
        return {[this](db::Database& db, int id, int jahr, const QDate& datum) {
                    if (buchungScheitert)
                        throw std::runtime_error("Buchung gescheitert");
                    db::Query q(db, QStringLiteral("INSERT INTO AUPlaketten (AUPruefungID, PlakettenJahr, Art, "
                                                   "Anzahl, Datum, Typ) VALUES (:ID, :Jahr, 'AU', -1, :Datum, 'NS')"));
                    q.ParamByName(QStringLiteral("ID")).SetValue(id);
                    q.ParamByName(QStringLiteral("Jahr")).SetValue(jahr);
                    q.ParamByName(QStringLiteral("Datum")).SetValue(datum);
                    q.ExecSQL();
                },
                [this](db::Database& db, int id) {
                    for (const char* typ : {"PL", "NS", "RS"}) {
                        db::Query q(db, QStringLiteral("DELETE FROM AUPlaketten WHERE AUPruefungID = :ID AND Art = "
                                                       "'AU' AND Typ = :Typ"));
                        q.ParamByName(QStringLiteral("ID")).SetValue(id);
                        q.ParamByName(QStringLiteral("Typ")).SetValue(QString::fromLatin1(typ));
                        q.ExecSQL();
                    }
                    if (buchungScheitert)
                        throw std::runtime_error("Buchung gescheitert");
                    db::Query q(db, QStringLiteral("UPDATE AUSiegelNummern SET id_abgang = 0, Art = NULL WHERE "
                                                   "id_abgang = :ID AND Art = 'AU'"));
                    q.ParamByName(QStringLiteral("ID")).SetValue(id);
                    q.ExecSQL();
                }};
    }

    TempProgramDir ordner;
    db::Database datenbank;
    bool buchungScheitert = false;
};
