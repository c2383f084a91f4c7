#pragma once

#include "support/QtDruck.h"
#include "support/TempProgramDir.h"

#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QVariantMap>

// A date written as the users write it.
inline QDate d(int tag, int monat, int jahr)
{
    return QDate(jahr, monat, tag);
}

// A program folder with a new data folder from the installation, opened; today is a fixed day.
class RegisterFixture : public ::testing::Test
{
protected:
    RegisterFixture()
    {
        heuteSetzen(QDate(2024, 6, 15));
        db::createDataFolder(programm.datenPath(), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        datenbank.Open(programm.datenPath());
    }
    ~RegisterFixture() override { Clock::zuruecksetzen(); }

    static void heuteSetzen(const QDate& tag) { Clock::setzeFest(QDateTime(tag, QTime(10, 0))); }

    // Inserts a row with the given columns and answers its ID.
    int einfuegen(const QString& tabelle, const QVariantMap& werte)
    {
        QStringList platzhalter;
        for (const QString& spalte : werte.keys())
            platzhalter << QLatin1Char(':') + spalte;
        db::Query q(datenbank, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(tabelle, werte.keys().join(QStringLiteral(", ")), platzhalter.join(QStringLiteral(", "))));
        for (auto it = werte.begin(); it != werte.end(); ++it) {
            const bool leeresDatum = it.value().typeId() == QMetaType::QDate && !it.value().toDate().isValid();
            q.ParamByName(it.key()).SetValue(leeresDatum ? QVariant() : it.value());
        }
        q.ExecSQL();
        db::Query id(datenbank, QStringLiteral("SELECT last_insert_rowid()"));
        id.Open();
        return id.Fields(0).AsInteger();
    }

    QVariant wert(const QString& sql)
    {
        db::Query q(datenbank, sql);
        q.Open();
        return q.Eof() ? QVariant() : q.Fields(0).Value();
    }

    // A file with some content in the program folder (as a user would pick one).
    QString quelldatei(const QString& name, const QByteArray& inhalt = "Inhalt")
    {
        programm.writeFile(QStringLiteral("Quelle/") + name, inhalt);
        return programm.filePath(QStringLiteral("Quelle/") + name);
    }

    QString dokumentenOrdner() const { return programm.filePath(QStringLiteral("Dokumente")); }
    QStringList dokumentdateien() const { return QDir(dokumentenOrdner()).entryList(QDir::Files, QDir::Name); }

    TempProgramDir programm;
    db::Database datenbank;
};
