/*
 * Gives database tests a freshly created data folder, an open database and a fixed clock, along
 * with short helpers for SQL, row counts, personnel records and provoked failures. The constructor
 * fixes the clock, creates the folder from the installed SQL and opens the database, in that
 * order. The helpers then work on that one connection.
 */
#pragma once

#include "support/Datenbankhilfen.h"
#include "support/QtDruck.h"

#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Query.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QVariantList>
#include <QVariantMap>


// A new data folder from the installation, opened, on a fixed day.
class DatenFixture : public ::testing::Test
{
protected:
    static inline const QDate Heute{2024, 6, 15};

    DatenFixture()
    {
        // The clock is fixed first, so that code reading it while the folder is created already
        // sees 10:00 on the test day.
        Clock::setzeFest(QDateTime(Heute, QTime(10, 0)));
        db::createDataFolder(ordner.datenPath(), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        datenbank.Open(ordner.datenPath());
    }
    // The clock is set through static calls and outlives the fixture, so it has to be reset or the
    // next test would inherit this day.
    ~DatenFixture() override { Clock::zuruecksetzen(); }

    // Binds the map by parameter name, written without the colon, and returns what ExecSQL
    // reports.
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
        return Abfragezeilen(datenbank, sql, parameter);
    }

    // A table name cannot be bound as a parameter, so it is joined into the statement and must be
    // a plain identifier.
    int anzahl(const QString& tabelle) { return zeilen(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle)[0][0].toInt(); }

    void personAnlegen(const QString& name, const QString& vorname, bool verantwortlich, const QVariantMap& schulungen)
    {
        // The keys of schulungen serve as both column and parameter names. A key K yields "(Name,
        // Vorname, FunktionAUVP, K) VALUES (:Name, :Vorname, :FunktionAUVP, :K)", where the first
        // colon comes from the template and the others from the join. Keys must not repeat the
        // three fixed columns. An empty first name is stored as NULL.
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

    // Every later statement of that kind on the table fails, as a full disk or a lost lock would.
    void scheitern(const QString& tabelle, const QString& vorgang) { Stoerung(datenbank, tabelle, vorgang); }
    void stoerungBeheben() { StoerungBeheben(datenbank); }

    TempProgramDir ordner;
    db::Database datenbank;
};
