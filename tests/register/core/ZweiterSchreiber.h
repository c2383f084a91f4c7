#pragma once

// A second workstation for the tests that prove that an audit being answered holds no lock: the test
// program starts itself as a process that saves an inspection record into the same data folder and then
// takes the data file's exclusive lock without waiting. Each test program that uses it has the test
//   TEST(ZweiterSchreiber, SpeichertEinenDatensatz) { ZweiterSchreiberAusfuehren(); }

#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <sqlite3.h>

#include <cstdio>

inline const char* const ZweiterSchreiberDaten = "TARVEX_ZWEITER_SCHREIBER";

// The body of the second process; skipped when the test program runs on its own.
inline void ZweiterSchreiberAusfuehren()
{
    const QString daten = qEnvironmentVariable(ZweiterSchreiberDaten);
    if (daten.isEmpty())
        GTEST_SKIP() << "runs only as the second process of an audit test";
    db::Database datenbank;
    datenbank.Open(daten);
    db::Table pruefung(datenbank, QStringLiteral("AUPruefung"));
    pruefung.Open();
    QElapsedTimer uhr;
    uhr.start();
    pruefung.Append();
    pruefung.FieldByName(QStringLiteral("FahrzeugKennzeichen")).SetAsString(QStringLiteral("B-XY 123"));
    pruefung.Post();
    const qint64 dauer = uhr.elapsed();

    sqlite3* roh = nullptr;
    sqlite3_open_v2(qPrintable(daten + QStringLiteral("/tarvex.db")), &roh, SQLITE_OPEN_READWRITE, nullptr);
    const int sperre = sqlite3_exec(roh, "BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(roh);
    std::printf("ERGEBNIS:%lld:%d\n", dauer, sperre);
}

// Runs the second process on the data folder and checks that it saved at once and found no lock held.
inline void ZweiterSchreiberPruefen(const QString& daten)
{
    QProcess zweiter;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(ZweiterSchreiberDaten, daten);
    zweiter.setProcessEnvironment(umgebung);
    zweiter.setProcessChannelMode(QProcess::MergedChannels);
    zweiter.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ZweiterSchreiber.*"});
    ASSERT_TRUE(zweiter.waitForFinished(30000));
    const QString ausgabe = QString::fromUtf8(zweiter.readAll());
    ASSERT_EQ(zweiter.exitCode(), 0) << ausgabe.toStdString();
    const QStringList ergebnis = ausgabe.section(QStringLiteral("ERGEBNIS:"), 1).section(u'\n', 0, 0).split(u':');
    ASSERT_EQ(ergebnis.size(), 2) << ausgabe.toStdString();
    EXPECT_LT(ergebnis[0].toInt(), 1000) << "the save waited for a lock";
    EXPECT_EQ(ergebnis[1].toInt(), SQLITE_OK) << "the audit being answered holds a lock on the data file";
}
